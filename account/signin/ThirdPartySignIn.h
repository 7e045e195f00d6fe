#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "foundation/WendroConstants.h"

// What one sign-in hands to the login request: its user type and, each
// possibly absent, the e-mail, password, the provider's account id, the name,
// the picture address and the provider's token. The providers are components
// of the login screen's object; they find the LoginManager there when the
// object is created and prepare themselves (Initialize).
class ThirdPartySignIn : public engine::Component {
public:
    using Text = std::optional<std::string>;

    const Text& Email() const { return _email; }
    const Text& Password() const { return _password; }
    const Text& SocailId() const { return _socialId; }
    const Text& Name() const { return _name; }
    const Text& Img_Url() const { return img_url; }
    // The provider's token with which the back end verifies the social id.
    const Text& ProviderToken() const { return _providerToken; }
    WendroConstants::UserType UserType() const { return _userType; }

    virtual void Initialize() = 0;
    virtual void SignIn() = 0;

    // Takes the sign-in once it holds the user's data; bound to an owner
    // (engine::Bind), so it does nothing once that owner is gone.
    std::function<void(ThirdPartySignIn&)> OnSignedIn;

protected:
    ThirdPartySignIn() = default;
    ThirdPartySignIn(WendroConstants::UserType type, Text name, Text email, Text password, Text socialId, Text imgUrl)
        : _email(std::move(email))
        , _password(std::move(password))
        , _socialId(std::move(socialId))
        , _name(std::move(name))
        , img_url(std::move(imgUrl))
        , _userType(type)
    {
    }

    void Awake() override;
    // Hands this sign-in to OnSignedIn.
    void SignedIn();

    Text _email;
    Text _password;
    Text _socialId;
    Text _name;
    Text img_url;
    Text _providerToken;
    WendroConstants::UserType _userType = WendroConstants::UserType::site;
};

// The e-mail form's sign-in: made from the two inputs, never attached to an object.
class SiteLoginType final : public ThirdPartySignIn {
public:
    SiteLoginType(WendroConstants::UserType type, Text name, Text email, Text password, Text socialId, Text imgUrl)
        : ThirdPartySignIn(type, std::move(name), std::move(email), std::move(password), std::move(socialId), std::move(imgUrl))
    {
    }
    void Initialize() override {}
    void SignIn() override {}
};
