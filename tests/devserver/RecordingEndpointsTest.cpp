/*
 * Drives a running dev server over HTTP through the life of a learner's voice recording: uploading
 * it, sending it by e-mail and posting it in a forum. Wave builds a WAV file in memory, good or
 * with a spoiled header, Base64 turns it into text, and LessonUpload puts it in a form that Send
 * delivers. The tests compare the answer with the server's own state (media, outbox, forums), so a
 * route that answers well but keeps nothing fails. Recording ids count up from 1 within a test,
 * and several checks rest on that order of uploads.
 */
#include <cstdint>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "DevserverFixture.h"
#include "engine/store/Base64.h"

using devserver_test::DevserverTest;
using devserver_test::Fields;
using nlohmann::json;

namespace {

// The "fmt " fields of a test recording; the byte rate and block alignment
// follow from the others unless a case sets them.
struct WaveFormat {
    std::uint16_t format = 1; // PCM
    std::uint16_t channels = 1;
    std::uint32_t rate = 44100;
    std::uint16_t bits = 16;
    // An unset value is derived in Wave, while a set one is written as it stands, 0 included; a
    // plain default of 0 could not tell the two apart.
    std::optional<std::uint16_t> blockAlign {};
    std::optional<std::uint32_t> byteRate {};
};

// A RIFF WAVE file of `frames` sample frames.
std::string Wave(int frames, const WaveFormat& f = {})
{
    // The product is cut to the 16 bits of its header field: 65535 channels of 16 bits give
    // 131070, which is written as 65534. The defaults give 2.
    const std::uint16_t align = f.blockAlign.value_or(static_cast<std::uint16_t>(f.channels * (f.bits / 8)));
    // Computed from the channels and bits rather than from align, so a case that spoils the block
    // alignment still carries the right amount of samples: 10 mono frames of 16 bits are 20 bytes
    // whatever blockAlign says.
    const std::uint32_t data = static_cast<std::uint32_t>(frames) * f.channels * (f.bits / 8);
    std::string out;
    // RIFF numbers are little-endian, so the low byte goes out first whatever the byte order of
    // the machine: 44100 (0xAC44) becomes 44 AC 00 00.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    };
    out += "RIFF";
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the "fmt " chunk and
    // 8 of the data chunk's head make 36, plus the samples. The whole file is 44 + data bytes
    // long, so Wave(1000) has 2044.
    u32(36 + data);
    out += "WAVEfmt ";
    u32(16);
    u16(f.format);
    u16(f.channels);
    u32(f.rate);
    // Uses align and not the channels, so a block alignment of 0 brings a byte rate of 0 with it
    // and the two still agree. The product wraps at 32 bits: a rate of 0xFFFFFFFF with an align of
    // 2 gives 0xFFFFFFFE.
    u32(f.byteRate.value_or(f.rate * align));
    u16(align);
    u16(f.bits);
    out += "data";
    u32(data);
    // A fixed pattern that is not constant: 7 is odd, so the bytes run through all 256 values
    // before they repeat. Equal arguments give equal files, and a shifted or missing byte shows
    // when a served file is compared.
    for (std::uint32_t i = 0; i < data; ++i)
        out.push_back(static_cast<char>(i * 7));
    return out;
}

// The size goes along with the pointer because the WAV bytes contain zeros, at which a C string
// would end.
std::string Base64(const std::string& bytes) { return engine::Base64::Encode({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}); }

// The lesson screen's upload form (a PUT) or the review screen's (a POST, no exercise).
Fields LessonUpload(const std::string& audio, const std::string& user = "1", const std::string& exercise = "7")
{
    // The values are text, as in a submitted form. Changing the user or the exercise alone gives a
    // form that is good but for that field.
    return {{"audio", audio}, {"user_id", user}, {"exercise_id", exercise}, {"is_app", "1"}, {"type", "exercise"}};
}

// Holds the bearer headers of two learners, user 1 (demo) and user 2 (newcomer), so that a test
// can send one learner's request about the other's data.
class RecordingEndpointsTest : public DevserverTest {
protected:
    // GoogleTest builds a fixture without arguments, hence the default; a derived fixture passes
    // its own options through here, because they must reach the base while it is being
    // constructed.
    explicit RecordingEndpointsTest(devserver::DevserverOptions options = {})
        : DevserverTest(std::move(options))
    {
    }
    void SetUp() override
    {
        DevserverTest::SetUp();
        demo = Bearer(SiteToken("demo@tavunai.test", "Veyari-demo-1", "1"));
        newcomer = Bearer(SiteToken("newcomer@tavunai.test", "Veyari-new-2", "2"));
    }

    // Refusals come back with status 200 too, so the outcome is in the JSON body and another
    // status fails the test here. A method other than "PUT" is sent as a POST. A lost connection
    // is reported as a failure and gives a null value.
    json Send(const std::string& method, const std::string& endpoint, const Fields& fields, const httplib::Headers& headers)
    {
        const std::string path = "/backend/api/" + endpoint;
        const std::string body = devserver_test::FormBody(fields);
        auto result = method == "PUT" ? client->Put(path.c_str(), headers, body, "application/x-www-form-urlencoded")
                                      : client->Post(path.c_str(), headers, body, "application/x-www-form-urlencoded");
        if (!result) {
            ADD_FAILURE() << method << " " << endpoint << " failed";
            return {};
        }
        EXPECT_EQ(result->status, 200) << endpoint;
        return devserver_test::Parse(result->body);
    }
    // Uploads a good recording of the demo user; its results ({"link", "id"}).
    json Upload(const httplib::Headers& who, const std::string& user)
    {
        // 4410 frames are a tenth of a second at the default rate. `user` has to be the learner
        // whose token is in `who`, or the upload is refused as one for another user.
        const json answer = Send("PUT", "exercise/saveRecordingAudioFile.json", LessonUpload(Base64(Wave(4410)), user), who);
        // EXPECT rather than ASSERT: GoogleTest's ASSERT macros return without a value, so they
        // cannot stand in a function that returns one.
        EXPECT_EQ(answer["data"]["status"], true) << answer.dump();
        return answer["data"]["results"];
    }
    // The answer has the id as a number, while the share forms take it as text.
    static std::string Id(const json& results) { return std::to_string(results["id"].get<int>()); }

    httplib::Headers demo, newcomer;
};

TEST_F(RecordingEndpointsTest, AnUploadKeepsTheRecordingAsTheCallersAndServesItUnderItsLink)
{
    const std::string wav = Wave(44100);
    const json lesson = Send("PUT", "exercise/saveRecordingAudioFile.json", LessonUpload(Base64(wav)), demo);
    ASSERT_EQ(lesson["data"]["status"], true) << lesson.dump();
    const json results = lesson["data"]["results"];
    const std::string root = server.Root();
    const std::string link = results["link"];
    // The link goes to people outside as a plain address: its name is 128 random bits, not the number.
    ASSERT_TRUE(link.starts_with(root)) << link;
    // The root ends in a slash, so the path gets its leading slash back before it is matched and
    // requested.
    const std::string path = "/" + link.substr(root.size());
    EXPECT_TRUE(std::regex_match(path, std::regex(R"(/backend/audio/rec-[0-9a-f]{32}\.wav)"))) << path;
    EXPECT_EQ(results["id"], 1);
    EXPECT_EQ(server.State().media.RecordingOwner(1), 1);

    auto served = client->Get(path.c_str());
    ASSERT_TRUE(served);
    EXPECT_EQ(served->status, 200);
    // Equal byte for byte, the 44 header bytes included: the upload is served as it came and not
    // in a re-encoded form.
    EXPECT_EQ(served->body, wav);
    EXPECT_EQ(served->get_header_value("Content-Type"), "audio/wav");
    auto counted = client->Get("/backend/audio/rec-1.wav");
    ASSERT_TRUE(counted);
    EXPECT_EQ(counted->status, 404) << "no recording is found by its number";

    // The review screen posts its recordings without an exercise.
    const json review = Send("POST", "exercise/saveRecordingAudioFile.json",
        {{"audio", Base64(Wave(10))}, {"user_id", "2"}, {"is_app", "1"}, {"type", "review"}}, newcomer);
    ASSERT_EQ(review["data"]["status"], true) << review.dump();
    // The numbering is shared by the learners: the newcomer's first recording is number 2, after
    // the demo user's number 1.
    EXPECT_EQ(review["data"]["results"]["id"], 2);
    EXPECT_EQ(server.State().media.RecordingOwner(2), 2);
    EXPECT_NE(review["data"]["results"]["link"], link);
    EXPECT_EQ(review["data"]["results"]["link"].get<std::string>().size(), link.size());
}

// One request that must be refused, with the text expected in data.message. A null text also makes
// the loop send the request without its token.
struct RefusalCase {
    const char* name;
    const char* method;
    const char* endpoint;
    Fields fields;
    const char* dataMessage; // null: the token is refused ("token missing")
};

TEST_F(RecordingEndpointsTest, EveryRouteRefusesBadInputAnotherUsersRecordingAndBadAddresses)
{
    const std::string demoRecording = Id(Upload(demo, "1"));
    const std::size_t generalTopics = server.State().forums.Posts(1).size();
    // This is recording 2, so 3 is the id that a wrongly kept upload would get; the last check of
    // the test looks there.
    const std::string newcomersRecording = Id(Upload(newcomer, "2"));
    std::string truncated = Wave(100);
    // The header still promises 200 bytes of samples, and 199 are left.
    truncated.resize(truncated.size() - 1);
    std::string stereoHalfFrame = Wave(3, {.channels = 2});
    // Byte 40 is the low byte of that size, which was 12 for 3 stereo frames of 4 bytes. The 12
    // sample bytes stay in the file, so what is wrong is a size that is no multiple of the block
    // alignment, not missing data.
    stereoHalfFrame[40] = 6; // the data chunk's size: 3 samples are a frame and a half
    // Joins `count` addresses with commas, a0 to a20 for 21. The first is written outside the
    // loop, so no comma stands at either end, where it would make an empty entry.
    auto addresses = [](int count) {
        std::string list = "a0@b.test";
        for (int i = 1; i < count; ++i)
            list += ",a" + std::to_string(i) + "@b.test";
        return list;
    };
    // A row spoils one part of a good request, so the refusal can be put down to that part. Limits
    // are tried just past their edge: 21 addresses where 20 may be sent. Where a bad address
    // stands in a list it follows a good one, which shows that the list is judged as a whole.
    // Another learner's recording gets the same answer as an unknown one, so the answer does not
    // tell that the id exists.
    const RefusalCase cases[] = {
        {"upload without a token", "PUT", "exercise/saveRecordingAudioFile.json", LessonUpload(Base64(Wave(10))), nullptr},
        {"upload for another user", "PUT", "exercise/saveRecordingAudioFile.json", LessonUpload(Base64(Wave(10)), "2"), "You may not read or change another user's data."},
        {"upload without audio", "PUT", "exercise/saveRecordingAudioFile.json",
            {{"user_id", "1"}, {"exercise_id", "7"}, {"is_app", "1"}, {"type", "exercise"}}, "Missing field \"audio\"."},
        {"upload not Base64", "PUT", "exercise/saveRecordingAudioFile.json", LessonUpload("UklGR%%="), "The recording could not be read."},
        {"upload of text", "PUT", "exercise/saveRecordingAudioFile.json", LessonUpload(Base64("hello, world")), "The recording could not be read."},
        {"upload of 8-bit samples", "PUT", "exercise/saveRecordingAudioFile.json", LessonUpload(Base64(Wave(10, {.bits = 8}))), "The recording could not be read."},
        {"upload of float samples", "PUT", "exercise/saveRecordingAudioFile.json", LessonUpload(Base64(Wave(10, {.format = 3}))), "The recording could not be read."},
        {"upload of no samples", "PUT", "exercise/saveRecordingAudioFile.json", LessonUpload(Base64(Wave(0))), "The recording could not be read."},
        {"upload of 65535 channels", "PUT", "exercise/saveRecordingAudioFile.json", LessonUpload(Base64(Wave(1, {.channels = 65535}))), "The recording could not be read."},
        {"upload at a rate of 0xFFFFFFFF", "PUT", "exercise/saveRecordingAudioFile.json", LessonUpload(Base64(Wave(10, {.rate = 0xFFFFFFFF}))),
            "The recording could not be read."},
        {"upload at a rate of 0", "PUT", "exercise/saveRecordingAudioFile.json", LessonUpload(Base64(Wave(10, {.rate = 0}))), "The recording could not be read."},
        {"upload with a block alignment of 0", "PUT", "exercise/saveRecordingAudioFile.json", LessonUpload(Base64(Wave(10, {.blockAlign = 0}))),
            "The recording could not be read."},
        {"upload with a byte rate that is not the rate's", "PUT", "exercise/saveRecordingAudioFile.json",
            LessonUpload(Base64(Wave(10, {.byteRate = 1}))), "The recording could not be read."},
        {"upload cut short", "PUT", "exercise/saveRecordingAudioFile.json", LessonUpload(Base64(truncated)), "The recording could not be read."},
        {"upload of half a frame", "PUT", "exercise/saveRecordingAudioFile.json", LessonUpload(Base64(stereoHalfFrame)), "The recording could not be read."},
        {"upload for an unknown exercise", "PUT", "exercise/saveRecordingAudioFile.json", LessonUpload(Base64(Wave(10)), "1", "99"), "Exercise not found."},
        {"upload of an exercise without its id", "PUT", "exercise/saveRecordingAudioFile.json",
            {{"audio", Base64(Wave(10))}, {"user_id", "1"}, {"is_app", "1"}, {"type", "exercise"}}, "Missing field \"exercise_id\"."},
        {"upload of another type", "POST", "exercise/saveRecordingAudioFile.json",
            {{"audio", Base64(Wave(10))}, {"user_id", "1"}, {"is_app", "1"}, {"type", "lesson"}}, "Unknown recording type."},
        {"e-mail without a token", "PUT", "exercise/shareRecordingAudioFileByEmail.json", {{"email_ids", "a@b.test"}, {"audio_id", demoRecording}}, nullptr},
        {"e-mail of another user's recording", "PUT", "exercise/shareRecordingAudioFileByEmail.json",
            {{"email_ids", "a@b.test"}, {"audio_id", newcomersRecording}}, "Recording not found."},
        {"e-mail of an unknown recording", "POST", "exercise/shareRecordingAudioFileByEmail.json", {{"email_ids", "a@b.test"}, {"audio_id", "99"}}, "Recording not found."},
        {"e-mail of a fixture sound", "POST", "exercise/shareRecordingAudioFileByEmail.json", {{"email_ids", "a@b.test"}, {"audio_id", "hello"}}, "Recording not found."},
        {"e-mail without addresses", "PUT", "exercise/shareRecordingAudioFileByEmail.json", {{"audio_id", demoRecording}}, "Missing field \"email_ids\"."},
        {"e-mail to spaces", "PUT", "exercise/shareRecordingAudioFileByEmail.json", {{"email_ids", "   "}, {"audio_id", demoRecording}}, "Please enter valid email."},
        {"e-mail with an empty entry", "PUT", "exercise/shareRecordingAudioFileByEmail.json",
            {{"email_ids", "a@b.test,"}, {"audio_id", demoRecording}}, "Please enter valid email."},
        {"e-mail to 21 addresses", "PUT", "exercise/shareRecordingAudioFileByEmail.json", {{"email_ids", addresses(21)}, {"audio_id", demoRecording}},
            "A recording can be sent to at most 20 addresses at once."},
        {"e-mail to 200,000 addresses", "PUT", "exercise/shareRecordingAudioFileByEmail.json",
            {{"email_ids", addresses(200'000)}, {"audio_id", demoRecording}}, "A recording can be sent to at most 20 addresses at once."},
        {"e-mail to a name", "PUT", "exercise/shareRecordingAudioFileByEmail.json", {{"email_ids", "a@b.test, ren"}, {"audio_id", demoRecording}}, "Please enter valid email."},
        {"forum post for another user", "PUT", "forum/shareRecordingAudioInForum.json",
            {{"user_id", "2"}, {"title", "T"}, {"content", "C"}, {"audio_id", demoRecording}, {"unit_id", "1"}}, "You may not read or change another user's data."},
        {"forum post with a blank title", "PUT", "forum/shareRecordingAudioInForum.json",
            {{"user_id", "1"}, {"title", " \n\n"}, {"content", "C"}, {"audio_id", demoRecording}, {"unit_id", "1"}}, "Please enter forum title"},
        {"forum post with a blank text", "PUT", "forum/shareRecordingAudioInForum.json",
            {{"user_id", "1"}, {"title", "T"}, {"content", ""}, {"audio_id", demoRecording}, {"unit_id", "1"}}, "Please enter forum details"},
        {"forum post of another user's recording", "POST", "forum/shareRecordingAudioInForum.json",
            {{"user_id", "1"}, {"title", "T"}, {"content", "C"}, {"audio_id", newcomersRecording}, {"unit_id", "1"}}, "Recording not found."},
        {"forum post for an unknown unit", "PUT", "forum/shareRecordingAudioInForum.json",
            {{"user_id", "1"}, {"title", "T"}, {"content", "C"}, {"audio_id", demoRecording}, {"unit_id", "999"}}, "Forum not found."},
        {"forum post for a unit that is no id", "PUT", "forum/shareRecordingAudioInForum.json",
            {{"user_id", "1"}, {"title", "T"}, {"content", "C"}, {"audio_id", demoRecording}, {"unit_id", "one"}}, "Forum not found."},
        {"forum post without a unit", "PUT", "forum/shareRecordingAudioInForum.json",
            {{"user_id", "1"}, {"title", "T"}, {"content", "C"}, {"audio_id", demoRecording}}, "Missing field \"unit_id\"."},
    };
    for (const RefusalCase& c : cases) {
        const json answer = Send(c.method, c.endpoint, c.fields, c.dataMessage ? demo : httplib::Headers {});
        EXPECT_EQ(answer["data"]["status"], false) << c.name;
        if (c.dataMessage) {
            // The outer message speaks of the token and data.message of the request, so a refused
            // form still comes with "valid token" on the outside.
            EXPECT_EQ(answer["message"], "valid token") << c.name;
            EXPECT_EQ(answer["data"]["message"], c.dataMessage) << c.name << ": " << answer.dump();
        } else {
            EXPECT_EQ(answer["message"], "token missing") << c.name;
        }
    }
    // The state is compared once, after the loop, so a failure from here on means that some case
    // left something behind without saying which.
    EXPECT_TRUE(server.State().outbox.All().empty()) << "no refused e-mail share goes out, not even to its good addresses";
    EXPECT_EQ(server.State().forums.Posts(1).size(), generalTopics);
    EXPECT_EQ(server.State().media.RecordingOwner(3), std::nullopt) << "no refused upload is kept";
}

TEST_F(RecordingEndpointsTest, AnEmailShareWritesOneOutboxEntryPerTrimmedAddress)
{
    const json recording = Upload(demo, "1");
    // Spaces and a tab stand around the addresses, on both sides of the comma; none of them may
    // reach an outbox entry.
    const json answer = Send("PUT", "exercise/shareRecordingAudioFileByEmail.json",
        {{"email_ids", " ren@tavunai.test ,\tsela@tavunai.test"}, {"audio_id", Id(recording)}}, demo);
    EXPECT_EQ(answer["data"]["status"], true) << answer.dump();
    EXPECT_EQ(answer["data"]["message"], "The recording has been sent by e-mail.");
    const std::vector<devserver::OutboxMail> outbox = server.State().outbox.All();
    // ASSERT, because the entries are read by index below.
    ASSERT_EQ(outbox.size(), 2u);
    EXPECT_EQ(outbox[0].to, "ren@tavunai.test");
    EXPECT_EQ(outbox[1].to, "sela@tavunai.test");
    for (const devserver::OutboxMail& mail : outbox) {
        EXPECT_EQ(mail.fromUserId, 1);
        EXPECT_EQ(mail.audioId, 1);
        EXPECT_EQ(mail.link, recording["link"]);
    }
}

TEST_F(RecordingEndpointsTest, AForumShareIsAPostItemOfTheUnitsForumOrOfTheGeneralOne)
{
    const json recording = Upload(demo, "1");
    // Both counts are taken before sharing, so the checks hold however many topics the forums
    // start with.
    const std::size_t generalTopics = server.State().forums.Posts(1).size();
    const std::size_t greetingsTopics = server.State().forums.Posts(server.State().forums.ForUnit(1)->id).size();
    const json answer = Send("PUT", "forum/shareRecordingAudioInForum.json",
        {{"user_id", "1"}, {"title", "My first words"}, {"content", "Listen:\nsela vunai"}, {"audio_id", Id(recording)}, {"unit_id", "1"}}, demo);
    ASSERT_EQ(answer["data"]["status"], true) << answer.dump();
    EXPECT_EQ(answer["data"]["message"], "Your recording has been shared in the forum.");

    const std::optional<devserver::Forum> greetings = server.State().forums.ForUnit(1);
    ASSERT_TRUE(greetings);
    EXPECT_EQ(greetings->title, "Greetings");
    const std::vector<devserver::ForumPost> posts = server.State().forums.Posts(greetings->id);
    ASSERT_EQ(posts.size(), greetingsTopics + 1);
    const json item = answer["data"]["results"];
    // The answer must equal the item built from the stored post and its author's record, which
    // ties the route to the state. The new topic is expected at the front, as posts[0]. The lambda
    // returns the record by value, so it outlives the Read call; value() throws if there is no
    // account 1.
    EXPECT_EQ(item, devserver::Forums::PostItem(posts[0], server.State().accounts.Read(1, [](const auto& a) { return a.record; }).value()));
    // The post item as the forum's lists read it, in their order.
    std::vector<std::string> keys;
    // The keys are collected to test for presence: a further key in the item passes, and a missing
    // one is named in the failure.
    for (const auto& [key, value] : item.items())
        keys.push_back(key);
    for (const char* key : {"id", "parent_id", "forum_id", "title", "content", "viewer_count", "entry_time", "user_id", "user", "replycounter", "audio_detail"})
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
    EXPECT_EQ(item["forum_id"], greetings->id);
    EXPECT_EQ(item["title"], "My first words");
    EXPECT_EQ(item["content"], "Listen:\nsela vunai");
    EXPECT_EQ(item["user_id"], 1);
    EXPECT_EQ(item["user"]["name"], "Mira Talven");
    EXPECT_TRUE(item["user"]["usersetting"].contains("FullProfileImageUrl"));
    EXPECT_TRUE(item["user"]["badge"].is_object());
    // Compared as a whole object, so the link must be its sole key.
    EXPECT_EQ(item["audio_detail"], json({{"link", recording["link"]}}));
    // Ten characters of date, a space and eight of time make 19. The moment differs from run to
    // run, so the length is what is compared.
    EXPECT_EQ(item["entry_time"].get<std::string>().size(), 19u) << "YYYY-MM-DD HH:MM:SS";

    // An empty unit_id picks the general forum, number 1, whereas a form without the field is
    // refused for missing it. The recording was shared once already and may be shared again.
    const json general = Send("POST", "forum/shareRecordingAudioInForum.json",
        {{"user_id", "1"}, {"title", "Hello"}, {"content", "From the review"}, {"audio_id", Id(recording)}, {"unit_id", ""}}, demo);
    ASSERT_EQ(general["data"]["status"], true) << general.dump();
    EXPECT_EQ(general["data"]["results"]["forum_id"], 1);
    // One more than at the start, so the earlier share to the Greetings forum did not land here as
    // well.
    EXPECT_EQ(server.State().forums.Posts(1).size(), generalTopics + 1);
    EXPECT_EQ(server.State().forums.ForUnit(std::nullopt)->title, "General");
}

// Runs against a server with small limits, so that a few short recordings and addresses are enough
// to reach them.
class RecordingLimitsTest : public RecordingEndpointsTest {
protected:
    // Static, because it supplies the argument of the base's constructor, before this object's own
    // part exists.
    static devserver::DevserverOptions Limited()
    {
        devserver::DevserverOptions options;
        // Measured in whole files, headers included: 3 * 2044 = 6132 bytes.
        options.recordings = {.countPerUser = 3, .bytesPerUser = 3 * Wave(1000).size()};
        options.maxShareRecipients = 2;
        return options;
    }
    RecordingLimitsTest()
        : RecordingEndpointsTest(Limited())
    {
    }

    // Gives "saved" or the refusal's text, so a test can state either outcome in one comparison.
    std::string UploadOf(int frames, const httplib::Headers& who, const std::string& user)
    {
        const json answer = Send("PUT", "exercise/saveRecordingAudioFile.json", LessonUpload(Base64(Wave(frames)), user), who);
        return answer["data"]["status"] == true ? "saved" : answer["data"]["message"].get<std::string>();
    }
};

TEST_F(RecordingLimitsTest, ALearnerKeepsRecordingsUpToTheCountAndBytesOfTheSettings)
{
    const std::string full = "You have kept as many recordings as you may (at most 3, of 6 KB in all).";
    // In file sizes, the first two uploads hold 2044 + 3044 = 5088 bytes. 600 frames (1244 bytes)
    // would make 6332, past the 6132 allowed, while 400 frames (844 bytes) make 5932 and fit. A
    // single frame (46 bytes) would still fit, so it is the count of 3 that refuses it.
    EXPECT_EQ(UploadOf(1000, demo, "1"), "saved");
    EXPECT_EQ(UploadOf(1500, demo, "1"), "saved");
    EXPECT_EQ(UploadOf(600, demo, "1"), full) << "past the bytes";
    EXPECT_EQ(UploadOf(400, demo, "1"), "saved") << "what fits still fits";
    EXPECT_EQ(UploadOf(1, demo, "1"), full) << "past the count";
    EXPECT_EQ(UploadOf(1000, newcomer, "2"), "saved") << "the limits are per learner";
    // The refused uploads used up no id: the demo user's recordings are 1 to 3 and the newcomer's
    // is 4.
    EXPECT_EQ(server.State().media.RecordingOwner(4), 2);

    // Three addresses are one past this server's limit, and the text names the setting's number;
    // exactly two, below, go through.
    const json shared = Send("PUT", "exercise/shareRecordingAudioFileByEmail.json", {{"email_ids", "a@b.test,c@d.test,e@f.test"}, {"audio_id", "1"}}, demo);
    EXPECT_EQ(shared["data"]["message"], "A recording can be sent to at most 2 addresses at once.");
    EXPECT_EQ(
        Send("PUT", "exercise/shareRecordingAudioFileByEmail.json", {{"email_ids", "a@b.test,c@d.test"}, {"audio_id", "1"}}, demo)["data"]["status"], true);
}

} // namespace
