#include "account/login/LoginScene.h"

#include "account/AccountScene.h"
#include "account/login/ForgotPasswordManager.h"
#include "account/login/LoginController.h"
#include "account/login/LoginManager.h"
#include "account/login/LoginService.h"
#include "account/signin/FacebookSignIn.h"
#include "account/signin/GoogleSignIn.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Form.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "foundation/DeviceChange.h"
#include "foundation/LayoutAdjust.h"
#include "widgets/UiBuilder.h"

using namespace engine;

namespace {

using AccountScene::At;
using AccountScene::Body;
using AccountScene::ControlHeight;
using AccountScene::Small;
using AccountScene::Title;

// The controls are placed from the centre of this area, so their heights have to stay between -500
// and 500.
constexpr Vec2 FormSize {720, 1000};
// The layout switch puts the form's pivot 40 units right of the canvas's centre
// in landscape and 226 right, 50 up in portrait. With the pivot this far right
// the portrait form sits in the middle of the screen and the landscape form
// left of the middle, leaving the right-hand side to the logo.
constexpr Vec2 FormPivot {0.5f + 226.0f / FormSize.x, 0.5f};
// Where the landscape form lies, from the canvas's centre.
constexpr float FormCentreX = 40 + (0.5f - FormPivot.x) * FormSize.x;
// The landscape group (the form's card, the logo beside it) is centred on the
// screen: the logo's column ends as far right of the centre as the card
// begins left of it, whatever the window's width.
constexpr float CardWidth = FormSize.x + 80;
// With the form's centre at 40 - 226 = -186 and a card 800 wide, the card runs from -586 to 214.
constexpr float CardLeft = FormCentreX - CardWidth / 2;
// The space between the card's right edge and the logo's column.
constexpr float LogoGap = 40;
// -186 + 400 + 40 = 254.
constexpr float LogoColumnLeft = FormCentreX + CardWidth / 2 + LogoGap;
// The column has to end at 586, the mirror of the card's left edge, so its width is 586 - 254 =
// 332. A wider card takes from the logo twice, at its left edge and, by the shift of the centre,
// nowhere else is compensated.
constexpr float LogoColumnWidth = -CardLeft - LogoColumnLeft;
// 254 + 166 = 420, the horizontal place of the landscape logo and its tagline.
constexpr float LogoColumnCentre = LogoColumnLeft + LogoColumnWidth / 2;
// The sign-in providers' marks, in colours of our own.
constexpr Color FacebookMark = Color::FromBytes(36, 84, 160);
constexpr Color GoogleMark = Color::FromBytes(192, 80, 77);

// Fixes the width to the form's own. The forgotten-password box uses it too and then sets its
// narrower size through At.
SceneObject& Field(SceneObject& parent, std::string name, std::string placeholder, InputField::ContentType type)
{
    return AccountScene::Field(parent, std::move(name), std::move(placeholder), type, FormSize.x);
}

SceneObject& FormButton(SceneObject& parent, std::string name, std::string label, ButtonStyle style, Vec2 size = {FormSize.x, ControlHeight})
{
    return AccountScene::FormButton(parent, std::move(name), std::move(label), style, size);
}

// A sign-in provider's button: outlined, with the provider's mark at its left.
SceneObject& ProviderButton(SceneObject& parent, std::string name, std::string label, const char* mark, Color markColor)
{
    SceneObject& button = FormButton(parent, std::move(name), std::move(label), ButtonStyle::Outline);
    // A null mark gives a button with text only, as for Apple.
    if (mark) {
        // The mark scales with the button's height and leaves a fifth of it free above and below.
        const float side = ControlHeight * 0.6f;
        SceneObject& image = UiBuilder::Image(button, "Mark", Theme::Icon(mark), markColor, {side, side});
        image.Rect().Place({0, 0.5f}, {side, side}, {ControlHeight * 0.5f, 0});
        // The mark takes no pointer hits, so a click on it reaches the button underneath.
        image.GetComponent<Image>()->raycastTarget = false;
    }
    return button;
}

// The form: one set of controls for both layouts.
struct LoginForm {
    // References to objects of the scene: the struct owns nothing and serves only while the scene
    // is being built.
    SceneObject& panel;
    Text& signInText;
    InputField& email;
    InputField& password;
    SceneObject& forgot;
    SceneObject& login;
    SceneObject& facebook;
    SceneObject& google;
    SceneObject& apple;
    SceneObject& signUp;
    SceneObject& about;
};

LoginForm BuildForm(SceneObject& canvas)
{
    SceneObject& panel = canvas.CreateChild("CommonPanel");
    // Starts in the landscape place. The pivot sits 586 from the form's left edge, so the form
    // runs from -546 to 174, which leaves 40 of the card free on each side.
    panel.Rect().Place({0.5f, 0.5f}, FormSize, {40, 0}, FormPivot);

    // 440 puts the title within the landscape band, which is centred at 445 and 150 high.
    SceneObject& title = At(UiBuilder::Label(panel, "SignInText", "Sign in", Title, TextAnchor::MiddleCenter, Theme::Ink), 440, {FormSize.x, 90});
    auto& signInText = *title.GetComponent<Text>();
    signInText.fontStyle = FontStyle::Bold;

    auto& email
        = *At(Field(panel, "EmailInput", "E-mail address", InputField::ContentType::Standard), 300, {FormSize.x, ControlHeight}).GetComponent<InputField>();
    auto& password
        = *At(Field(panel, "PasswordInput", "Password", InputField::ContentType::Password), 180, {FormSize.x, ControlHeight}).GetComponent<InputField>();
    // Centred 160 to the right with a width of 400, it ends at 360, flush with the right edge of
    // the fields.
    SceneObject& forgot = At(FormButton(panel, "ForgotPasswordBtn", "Forgot password?", ButtonStyle::Plain, {400, 64}), 95, {400, 64}, 160);
    SceneObject& login = At(FormButton(panel, "LoginBtn", "Log in", ButtonStyle::Primary), -5, {FormSize.x, ControlHeight});
    At(UiBuilder::Label(panel, "OrText", "or continue with", Small, TextAnchor::MiddleCenter, Theme::MutedInk), -100, {FormSize.x, 50});
    SceneObject& facebook = At(ProviderButton(panel, "FacebookBtn", "Facebook", "facebook", FacebookMark), -190, {FormSize.x, ControlHeight});
    SceneObject& google = At(ProviderButton(panel, "GoogleBtn", "Google", "google", GoogleMark), -300, {FormSize.x, ControlHeight});
    // Shares Google's place, so the two must not be visible together; LoginManager hides this one
    // when the screen starts.
    SceneObject& apple = At(ProviderButton(panel, "AppleBtn", "Apple", nullptr, Theme::Ink), -300, {FormSize.x, ControlHeight});
    SceneObject& signUp = At(FormButton(panel, "SignUpBtn", "New here? Create an account", ButtonStyle::Plain, {FormSize.x, 64}), -405, {FormSize.x, 64});
    // The lowest control: 56 high around -470, it ends at -498, just inside the form's lower edge
    // at -500.
    SceneObject& about = At(FormButton(panel, "AboutBtn", "About Tavunai", ButtonStyle::Plain, {FormSize.x, 56}), -470, {FormSize.x, 56});
    // Enter in either field logs in, as on any desktop form.
    panel.AddComponent<engine::Form>().submitButton = login.GetComponent<Button>();
    // The order must follow the members of LoginForm. Many of them are plain SceneObject
    // references, so two swapped names would still compile and wire the wrong buttons.
    return {panel, signInText, email, password, forgot, login, facebook, google, apple, signUp, about};
}

// Returns the panel and hands out the three controls that BuildLoginScene has to connect through
// the pointer parameters, all of them set before it returns.
SceneObject& ForgotPasswordPanel(SceneObject& canvas, InputField*& email, SceneObject*& send, SceneObject*& cancel)
{
    SceneObject& box = UiBuilder::PopupWithOverlay(canvas, "ForgotPasswordPanel", {900, 600});
    auto& title
        = *At(UiBuilder::Label(box, "Title", "Forgot your password?", Title, TextAnchor::MiddleCenter, Theme::Ink), 220, {820, 80}).GetComponent<Text>();
    title.fontStyle = FontStyle::Bold;
    At(UiBuilder::Label(box, "Message", "Enter the e-mail address of your account and we will send you a way to reset your password.", Small,
           TextAnchor::MiddleCenter, Theme::MutedInk),
        110, {800, 110});
    email = At(Field(box, "EmailInput", "E-mail address", InputField::ContentType::Standard), -10, {800, ControlHeight}).GetComponent<InputField>();
    // The two buttons are 380 wide and centred 205 to either side, which leaves 30 between them.
    send = &At(FormButton(box, "SendBtn", "Send", ButtonStyle::Primary, {380, ControlHeight}), -170, {380, ControlHeight}, 205);
    cancel = &At(FormButton(box, "CancelBtn", "Cancel", ButtonStyle::Secondary, {380, ControlHeight}), -170, {380, ControlHeight}, -205);
    // A form of its own, so Enter in this box sends the address and does not log in.
    box.AddComponent<engine::Form>().submitButton = send->GetComponent<Button>();
    // The overlay around the box, so that showing or hiding it takes the dimmed screen and the box
    // together.
    return *box.Parent();
}

} // namespace

void BuildLoginScene(Scene& scene)
{
    SceneObject& canvas = UiBuilder::Canvas(scene, "Canvas", AccountScene::Reference);

    // Landscape: the form on a card at the left, under a band that carries the
    // white "Sign in"; the logo on the right. Portrait: the logo above the form.
    SceneObject& card = UiBuilder::Panel(canvas, "FormCard", Theme::Surface);
    card.Rect().Place({0.5f, 0.5f}, {CardWidth, 1040}, {FormCentreX, 0});
    card.GetComponent<Image>()->SetSprite(Theme::Rounded());
    SceneObject& band = UiBuilder::Panel(canvas, "FormBand", Theme::Primary);
    band.Rect().Place({0.5f, 0.5f}, {CardWidth, 150}, {FormCentreX, 445});
    band.GetComponent<Image>()->SetSprite(Theme::Rounded());
    SceneObject& logoL = AccountScene::Logo(canvas, "loginLogo", "L", {0.5f, 0.5f}, {LogoColumnCentre, 90}, LogoColumnWidth);
    SceneObject& logoP = AccountScene::Logo(canvas, "loginLogo", "P", {0.5f, 1}, {0, -200}, 540);

    LoginForm form = BuildForm(canvas);
    InputField* forgotEmail = nullptr;
    SceneObject* send = nullptr;
    SceneObject* cancel = nullptr;
    SceneObject& forgotPanel = ForgotPasswordPanel(canvas, forgotEmail, send, cancel);
    SceneObject& loading = AccountScene::LoadingPanel(canvas);

    auto& manager = canvas.AddComponent<LoginManager>();
    manager.emailIF = &form.email;
    manager.passwordIF = &form.password;
    manager.forgotPasswordPanel = &forgotPanel;
    UiBuilder::SetTwin(manager.loginLogoL, manager.loginLogoP, ImageOf(logoL), ImageOf(logoP));
    manager.appleSignInButton = &form.apple;
    canvas.AddComponent<LoginController>();
    canvas.AddComponent<LoginService>().loadingPanel = &loading;
    auto& forgot = canvas.AddComponent<ForgotPasswordManager>();
    forgot.emailIF = forgotEmail;
    auto& facebook = canvas.AddComponent<FacebookSignIn>();
    auto& google = canvas.AddComponent<GoogleSignIn>();
    // A provider's completed sign-in goes on as the login screen's.
    facebook.OnSignedIn = engine::Bind(manager, &LoginManager::TavunaiSignIn);
    google.OnSignedIn = engine::Bind(manager, &LoginManager::TavunaiSignIn);

    // Each button acts for its component while that lives.
    ButtonOf(form.login).OnClick.Subscribe(manager, &LoginManager::SubmitBtnClick);
    ButtonOf(form.signUp).OnClick.Subscribe(manager, &LoginManager::SignUpBtnClick);
    ButtonOf(form.forgot).OnClick.Subscribe(manager, &LoginManager::ForgotPasswordBtnClick);
    ButtonOf(form.about).OnClick.Subscribe(manager, &LoginManager::AboutBtnClick);
    ButtonOf(*send).OnClick.Subscribe(forgot, &ForgotPasswordManager::SubmitBtnClick);
    ButtonOf(*cancel).OnClick.Subscribe(forgot, &ForgotPasswordManager::CancelBtnClick);
    ButtonOf(form.facebook).OnClick.Subscribe(facebook, &FacebookSignIn::SignIn);
    ButtonOf(form.google).OnClick.Subscribe(google, &GoogleSignIn::SignIn);

    auto& layout = canvas.AddComponent<LayoutAdjust>();
    layout.currentScene = LayoutAdjust::sceneName::LoginScene;
    layout.commonPanel = &form.panel;
    layout.signInText = &form.signInText;
    for (SceneObject* item : {&card, &band, &logoL, logoL.Parent()->FindChild("TaglineL")})
        layout.landscapeItem.emplace_back(item);
    for (SceneObject* item : {&logoP, logoP.Parent()->FindChild("TaglineP")})
        layout.portraitItem.emplace_back(item);
    canvas.AddComponent<DeviceChange>().ConnectLayoutSwitch(layout);
}
