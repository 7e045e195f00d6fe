#include "devserver/Fixtures.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "devserver/UserRecords.h"

namespace devserver {

using nlohmann::json;

namespace {
constexpr std::string_view MediaPrefix = "{media}";

// A missing key and a value of another type both give an empty text, so callers test only for
// emptiness.
std::string Text(const json& object, const char* key)
{
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Reads one user entry into an account; an error text when the entry is unusable.
std::string ReadAccount(const json& entry, PasswordHashing cost, UserAccount& account, std::string& password)
{
    if (!entry.is_object() || !entry.contains("record") || !entry["record"].is_object())
        return "needs an object \"record\"";
    const json& record = entry["record"];
    if (!record.contains("id") || !record["id"].is_number_integer() || record["id"].get<int>() <= 0)
        return "its record needs a positive integer \"id\"";
    if (!record.contains("email") || !record["email"].is_string() || !record.contains("name") || !record["name"].is_string())
        return "its record needs the texts \"email\" and \"name\"";
    const std::optional<UserType> type = ParseUserType(Text(entry, "type"));
    if (!type)
        return "\"type\" must be site, fb, google or apple";
    account.id = record["id"].get<int>();
    account.type = *type;
    account.email = record["email"].get<std::string>();
    if (*type == UserType::site) {
        password = Text(entry, "password");
        if (password.empty())
            return "a site account needs a \"password\"";
        account.passwordHash = PasswordHash::Hash(password, cost);
    } else {
        account.socialId = Text(record, std::string(SocialIdKey(*type)).c_str());
        if (account.socialId.empty())
            return "a provider account needs its id under \"" + std::string(SocialIdKey(*type)) + "\"";
    }
    account.record = record;
    return {};
}
bool Known(const Backend& backend, int id)
{
    return backend.accounts.Read(id, [](const UserAccount&) { return true; }).has_value();
}
} // namespace

void Fixtures::ExpandMedia(json& value, const std::string& mediaRoot)
{
    if (value.is_string()) {
        auto& text = value.get_ref<std::string&>();
        if (text.starts_with(MediaPrefix))
            text.replace(0, MediaPrefix.size(), mediaRoot);
    } else if (value.is_structured()) {
        for (auto& item : value)
            ExpandMedia(item, mediaRoot);
    }
}

namespace {
// "pages.json": {"pages": [the content pages, in answer shape]}; none without the file.
engine::Status LoadContentPages(const std::filesystem::path& file, Backend& backend)
{
    std::ifstream in(file);
    if (!in) {
        backend.contentPages = "[]";
        return {};
    }
    json fixture = json::parse(in, nullptr, false);
    const auto pages = fixture.is_object() ? fixture.find("pages") : fixture.end();
    if (fixture.is_discarded() || pages == fixture.end() || !pages->is_array())
        return engine::Status::Failure(file.string() + ": \"pages\" must be an array");
    Fixtures::ExpandMedia(*pages, backend.mediaRoot);
    backend.contentPages = pages->dump();
    return {};
}

} // namespace

engine::Result<DemoAccount> Fixtures::Load(const std::filesystem::path& folder, Backend& backend)
{
    const std::filesystem::path file = folder / "users.json";
    std::ifstream in(file);
    if (!in)
        return engine::Result<DemoAccount>::Failure("cannot open fixture file " + file.string());
    json fixture = json::parse(in, nullptr, false);
    if (fixture.is_discarded() || !fixture.is_object())
        return engine::Result<DemoAccount>::Failure(file.string() + " is not a JSON object");
    ExpandMedia(fixture, backend.mediaRoot);

    DemoAccount demo;
    const json& users = fixture.contains("users") ? fixture["users"] : json();
    if (!users.is_array() || users.empty())
        return engine::Result<DemoAccount>::Failure(file.string() + ": \"users\" must be a non-empty array");
    for (std::size_t i = 0; i < users.size(); ++i) {
        UserAccount account;
        std::string password;
        const std::string problem = ReadAccount(users[i], backend.hashing, account, password);
        const std::string where = file.string() + ": user " + std::to_string(i + 1) + ": ";
        if (!problem.empty())
            return engine::Result<DemoAccount>::Failure(where + problem);
        const int id = account.id;
        const std::string email = account.email;
        const int fireDays = UserRecords::FireDays(account.record);
        if (!backend.accounts.Add(std::move(account)))
            return engine::Result<DemoAccount>::Failure(where + "its id, e-mail or provider id is taken");
        // The learner's streak lives with the progress from now on; the record shows it.
        backend.progress.SeedFireDays(id, fireDays);
        if (users[i].value("demo", false) || demo.id == 0)
            demo = DemoAccount {id, email, password};
    }
    if (demo.password.empty())
        return engine::Result<DemoAccount>::Failure(file.string() + ": the demo account must be a site account");

    if (const auto identities = fixture.find("provider_identities"); identities != fixture.end() && identities->is_array()) {
        for (const json& item : *identities) {
            const std::optional<UserType> provider = ParseUserType(Text(item, "provider"));
            if (!provider || *provider == UserType::site || Text(item, "id").empty())
                return engine::Result<DemoAccount>::Failure(file.string() + ": a provider identity needs a provider (fb, google, apple) and an \"id\"");
            ProviderIdentity identity {*provider, Text(item, "id"), Text(item, "name"), Text(item, "email"), Text(item, "picture"), {}};
            // "friends": [{"id", "name", "picture"}, ...], the identity's friends at the provider.
            const json& friends = item.contains("friends") ? item["friends"] : json::array();
            for (const json& contact : friends.is_array() ? friends : json::array({nullptr})) {
                if (!contact.is_object() || Text(contact, "id").empty())
                    return engine::Result<DemoAccount>::Failure(file.string() + ": a provider identity's \"friends\" must be objects with an \"id\"");
                identity.friends.push_back({Text(contact, "id"), Text(contact, "name"), Text(contact, "picture")});
            }
            backend.provider.AddIdentity(std::move(identity));
        }
    }
    if (const auto friendships = fixture.find("friendships"); friendships != fixture.end()) {
        // [[user, friend], ...]: `user` has marked `friend` as a friend.
        for (const json& pair : friendships->is_array() ? *friendships : json::array({nullptr})) {
            const bool known = pair.is_array() && pair.size() == 2 && pair[0].is_number_integer() && pair[1].is_number_integer() && pair[0] != pair[1]
                && Known(backend, pair[0].get<int>()) && Known(backend, pair[1].get<int>());
            if (!known)
                return engine::Result<DemoAccount>::Failure(file.string() + ": \"friendships\" must hold pairs [user, friend] of two accounts' ids");
            backend.friends.Add(pair[0].get<int>(), pair[1].get<int>());
        }
    }
    if (const auto site = fixture.find("site"); site != fixture.end() && site->is_object())
        backend.loginLogo = Text(*site, "login_logo");

    if (engine::Status pages = LoadContentPages(folder / "pages.json", backend); !pages)
        return engine::Result<DemoAccount>::Failure(pages.Error());
    if (engine::Status loaded = backend.media.Load(folder / "media"); !loaded)
        return engine::Result<DemoAccount>::Failure(loaded.Error());
    return demo;
}

} // namespace devserver
