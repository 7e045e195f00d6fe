/*
 * Takes a recording from the Share button to a Facebook link, an e-mail or a forum post. Share
 * first checks the host for the uploaded recording's link: when it is empty the recording exercise
 * uploads, and its event leads back to the choice of ways. Facebook then posts that link through
 * the SDK, while e-mail and forum pass the recording's id to the host's API calls and close their
 * panels when the answer arrives. The host's share chooser option decides at each step between
 * panel buttons with labels and a popup with input fields.
 */
#include "exercises/RecordingShare.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/platform/FacebookSdk.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Popups.h"
#include "engine/ui/Text.h"
#include "exercises/ExerciseHost.h"
#include "exercises/PlayerPopups.h"
#include "exercises/RecordingExercise.h"
#include "foundation/FacebookLogin.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroMessage.h"
#include "widgets/ForumKeyboardController.h"

using namespace engine;

namespace {

const std::vector<std::string> ReadPermissions {"public_profile", "email", "user_friends"};

// A handle whose object is absent is skipped, so callers need not check that a panel exists on
// their screen.
void Show(const Handle<SceneObject>& object, bool shown)
{
    if (SceneObject* o = object.Get())
        o->SetActive(shown);
}

void Empty(const Handle<InputField>& field)
{
    if (InputField* f = field.Get())
        f->SetText({});
}

void Empty(const Handle<Text>& label)
{
    if (engine::Text* t = label.Get())
        t->text = std::string();
}

// A missing field or label reads as empty text, so the submit handlers treat it like one left
// blank.
std::string TextOf(const Handle<InputField>& field) { return field ? field->GetText() : std::string(); }
std::string TextOf(const Handle<Text>& label) { return label ? label->text.Get() : std::string(); }

// The first object named `name` under `root`, depth first.
SceneObject* Descendant(SceneObject& root, std::string_view name)
{
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        SceneObject& child = *root.Child(i);
        // A child is tested before its own subtree, and `root` itself is not tested. The search
        // goes through the panel's card to reach inputs one level further down.
        if (child.Name() == name)
            return &child;
        if (SceneObject* found = Descendant(child, name))
            return found;
    }
    return nullptr;
}

// A null result, an error text, a cancelled dialog and an empty raw answer each count as no
// success.
bool Succeeded(const FacebookResult* result) { return result && result->error.empty() && !result->cancelled && !result->rawResult.empty(); }

} // namespace

ExerciseHost* RecordingShare::Host() const { return GetComponent<ExerciseHost>(); }

bool RecordingShare::OnLessonScreen() const
{
    // Without a host the lesson screen's way is taken.
    const ExerciseHost* host = Host();
    return !host || host->ScreenOptions().shareChooser == ShareChooser::ButtonPanel;
}

void RecordingShare::Start()
{
    // Closes the upload's round trip: once the exercise finds the recording uploaded, this event
    // opens the choice without another tap.
    if (auto* exercise = GetComponent<RecordingExercise>())
        exercise->OnShareChoice.Subscribe(*this, &RecordingShare::OpenChoice);
}

void RecordingShare::ShareBtnClickForRecordRecordExercise()
{
    ExerciseHost* host = Host();
    if (!host)
        return;
    // The link stands for "uploaded". It stays empty after an answer that brought no link or id,
    // so the next tap uploads again.
    if (host->recordAudioServerLink.empty()) {
        if (auto* exercise = GetComponent<RecordingExercise>())
            exercise->RecordFileSaveAPICall(false); // its answer opens the choice
        return;
    }
    OpenChoice();
}

void RecordingShare::OpenChoice()
{
    if (OnLessonScreen()) {
        Show(shareOptionPanel, true);
        return;
    }
    // The popup calls EmailShare and ForumShare directly, since there is no option panel to close
    // first as in the button handlers.
    Popups::Show(*this, std::string(WendroMessage::TITLE_APP), std::string(WendroMessage::MESSAGE_FOR_SELECT_OPTIONS),
        {{std::string(WendroMessage::OPTIONS_FB), Bind(this, &RecordingShare::FacebookShareBtnClick)},
            {std::string(WendroMessage::OPTIONS_EMAIL), Bind(this, &RecordingShare::EmailShare)},
            {std::string(WendroMessage::OPTIONS_FORUM), Bind(this, &RecordingShare::ForumShare)}});
}

void RecordingShare::ShareOptionPanelCloseBtnClick() { Show(shareOptionPanel, false); }

void RecordingShare::FacebookShareBtnClick()
{
    ExerciseHost* host = Host();
    if (OnLessonScreen())
        Show(shareOptionPanel, false);
    std::string title = std::string(ShareTitlePrefix) + PreferenceStore::Shared().GetString(WendroConstants::USERNAME);
    FacebookSdk& facebook = FacebookSdk::Current();
    // Three states: logged in posts at once; initialised but logged out goes to login; neither
    // runs Init, whose callback goes to login. After a login the choice opens again, so the post
    // itself takes a second tap on Facebook.
    if (facebook.IsLoggedIn()) {
        std::string link = host ? host->recordAudioServerLink : std::string();
        facebook.ShareLink(std::move(link), std::move(title), std::string(ShareDescription), WendroConstants::TAVUNAI_LOGOIMG_LINK(),
            Bind(this, &RecordingShare::PostSuccessfully));
        return;
    }
    if (facebook.IsInitialized())
        CallFBLogin();
    else
        facebook.Init(Bind(this, &RecordingShare::OnInitComplete));
}

void RecordingShare::OnInitComplete()
{
    FacebookSdk& facebook = FacebookSdk::Current();
    Log::Debug(std::string("OnInitCompleteCalled IsLoggedIn='") + (facebook.IsLoggedIn() ? "True" : "False") + "' IsInitialized='"
        + (facebook.IsInitialized() ? "True" : "False") + "'");
    // Login follows whatever the two flags say; they are read for the log line.
    CallFBLogin();
}

void RecordingShare::CallFBLogin()
{
    FacebookSdk& facebook = FacebookSdk::Current();
    // Ends a session the SDK may still hold, so that the login starts from a logged-out state.
    facebook.LogOut();
    facebook.LogInWithReadPermissions(ReadPermissions, Bind(this, &RecordingShare::HandleResult));
}

// The login result carries the user's access token: none of it is logged.
void RecordingShare::HandleResult(const FacebookResult* result)
{
    if (!FacebookLogin::LoggedIn(result))
        return;
    ShareBtnClickForRecordRecordExercise(); // the choice again: Facebook now posts
}

void RecordingShare::PostSuccessfully(const FacebookResult* result)
{
    // A cancelled or failed post closes without a message.
    if (Succeeded(result))
        WendroCommon::AlertShow(std::string(ShareSuccess));
}

void RecordingShare::EmailShareBtnClick()
{
    Show(shareOptionPanel, false);
    EmailShare();
}

void RecordingShare::EmailShare()
{
    Empty(emailIF);
    const ExerciseHost* host = Host();
    // The e-mail call names the recording by its id, so without one the panel stays closed.
    if (host && !host->recordAudioId.empty())
        Show(emailSharePanel, true);
}

void RecordingShare::EmailShareSubmitBtnClick()
{
    ExerciseHost* host = Host();
    if (!host)
        return;
    std::string addresses = TextOf(emailIF);
    if (addresses.empty()) {
        WendroCommon::AlertShow(std::string(WendroMessage::MESSAGE_ENTER_EMAIL));
        return;
    }
    // Taken as typed: the back end reads the addresses.
    host->EmailShareAPICall(addresses, host->recordAudioId, std::string(EmailShareTag));
}

void RecordingShare::EmailShareCancelBtnClick() { CloseEmailPanel(); }

void RecordingShare::CallBack_EmailShare(const std::string& msg)
{
    // The panel has stayed open with the typed addresses since Submit; it is emptied and closed
    // here whatever the message says.
    WendroCommon::AlertShow(msg);
    CloseEmailPanel();
}

void RecordingShare::CloseEmailPanel()
{
    Empty(emailIF);
    Show(emailSharePanel, false);
}

void RecordingShare::ForumShareBtnClick()
{
    Show(shareOptionPanel, false);
    ForumShare();
}

void RecordingShare::ForumShare()
{
    // Emptied before the panel shows, so text from an earlier post does not reappear.
    EmptyForumInputs();
    Show(forumSharePanel, true);
    if (OnLessonScreen()) {
        BindForumInput(TitleInputName, forumCreateTitleText);
        BindForumInput(DetailsInputName, forumCreateDetailsText);
    }
}

void RecordingShare::BindForumInput(std::string_view name, const Handle<Text>& label)
{
    SceneObject* panel = forumSharePanel.Get();
    SceneObject* input = panel ? Descendant(*panel, name) : nullptr;
    if (!input) {
        Log::Warning("RecordingShare: the forum panel has no \"" + std::string(name) + "\"");
        return;
    }
    SceneObject* placeholderObject = input->Find(PlaceholderName);
    Handle<Text> placeholder = placeholderObject ? placeholderObject->GetComponent<Text>() : nullptr;
    // This runs at each opening of the panel. OnClick replaces the earlier handlers, so one tap
    // opens the keyboard once however often the panel was opened. The lambda copies both handles,
    // as the `label` reference may not outlive this call.
    PlayerPopups::OnClick(
        input, *this, Bind(this, [label, placeholder](RecordingShare& share) { share.VirtualKeyboardOpenForForumShare(label, placeholder); }));
    // Brings back a placeholder that was hidden, now that its label is empty again.
    for (std::size_t i = 0; i < input->ChildCount(); ++i)
        input->Child(i)->SetActive(true);
}

void RecordingShare::VirtualKeyboardOpenForForumShare(Handle<Text> inputText, Handle<Text> placeHolderText)
{
    SceneObject* keyboard = keyboardObjForForumShare.Get();
    auto* host = keyboard ? keyboard->GetComponent<ForumKeyboardController>() : nullptr;
    if (!host)
        return;
    keyboard->SetActive(true);
    // The keyboard is shared by both inputs; these two handles point it at the one just tapped.
    host->Text = inputText;
    host->PlaceHolder = placeHolderText;
    SceneObject* keys = host->KeyPanel();
    if (!keys)
        return;
    Vec2 screen = Device::ScreenSize();
    // Landscape keeps the keys at their own scale; portrait makes them wider and flatter. A 1920
    // by 1080 screen gives 1 and 1, a 1080 by 1920 one gives 1.6 and 0.55, and a square one counts
    // as portrait.
    if (screen.x > screen.y)
        host->AdjustScale(*keys, 1, 1);
    else
        host->AdjustScale(*keys, 1.6f, 0.55f);
}

void RecordingShare::ForumShareSubmitBtnClick()
{
    ExerciseHost* host = Host();
    if (!host)
        return;
    bool lesson = OnLessonScreen();
    std::string title = lesson ? TextOf(forumCreateTitleText) : TextOf(forumTitleIF);
    std::string details = lesson ? TextOf(forumCreateDetailsText) : TextOf(forumDetailsIF);
    // The title is tested first, so with both inputs blank the learner is asked for the title
    // alone. Returning here keeps the panel open with what was typed.
    if (title.empty()) {
        WendroCommon::AlertShow(std::string(WendroMessage::MESSAGE_FOR_ENTER_FORUM_TITLE));
        return;
    }
    if (details.empty()) {
        WendroCommon::AlertShow(std::string(WendroMessage::MESSAGE_FOR_ENTER_FORUM_DETAILS));
        return;
    }
    host->ForumShareAPICall(title, details, host->recordAudioId, std::string(ForumShareTag));
}

void RecordingShare::ForumShareCancelBtnClick() { CloseForumPanel(); }

void RecordingShare::CallBack_ForumShare(const std::string& msg)
{
    WendroCommon::AlertShow(msg);
    CloseForumPanel();
}

void RecordingShare::CloseForumPanel()
{
    EmptyForumInputs();
    Show(forumSharePanel, false);
}

void RecordingShare::EmptyForumInputs()
{
    // Touches the inputs of the current screen, the same pair that Submit reads.
    if (OnLessonScreen()) {
        Empty(forumCreateTitleText);
        Empty(forumCreateDetailsText);
    } else {
        Empty(forumTitleIF);
        Empty(forumDetailsIF);
    }
}
