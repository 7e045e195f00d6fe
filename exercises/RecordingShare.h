#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class InputField;
class SceneObject;
class Text;
struct FacebookResult;
} // namespace engine
class ExerciseHost;

// Sharing an uploaded recording of the recording exercise: as a Facebook
// link post, by an e-mail the back end sends, or as a forum post the back
// end makes. It sits on the screen's object beside the ExerciseHost (the
// lesson or the review screen) and the RecordingExercise, and follows the
// screen's options: the lesson screen offers the ways on a panel of buttons
// and takes the forum texts on the forum keyboard into two labels; the
// review screen offers them in a popup and takes the texts in two fields.
//
// Every way needs the recording on the back end: Share uploads it first
// (RecordingExercise), and the upload's answer opens the choice by itself.
// The e-mail and forum answers come back through the screen's answer
// handlers (CallBack_EmailShare, CallBack_ForumShare).
class RecordingShare : public engine::Component {
public:
    static constexpr std::string_view ShareTitlePrefix = "Audio Recording by ";
    static constexpr std::string_view ShareDescription = "This audio was recorded as an answer to an exercise.";
    static constexpr std::string_view ShareSuccess = "Share Successfully";
    static constexpr std::string_view EmailShareTag = "EmailShareAPI";
    static constexpr std::string_view ForumShareTag = "ForumShareAPI";
    // The forum panel's two inputs on the lesson screen, direct children of
    // the panel's card, each with a "Placeholder" label child.
    static constexpr std::string_view TitleInputName = "CustomIFForPostTitle";
    static constexpr std::string_view DetailsInputName = "CustomIFForPostDetails";
    static constexpr std::string_view PlaceholderName = "Placeholder";

    // Both screens.
    engine::Handle<engine::SceneObject> emailSharePanel;
    engine::Handle<engine::InputField> emailIF;
    engine::Handle<engine::SceneObject> forumSharePanel;
    // The lesson screen.
    engine::Handle<engine::SceneObject> shareOptionPanel;
    engine::Handle<engine::Text> forumCreateTitleText;
    engine::Handle<engine::Text> forumCreateDetailsText;
    // The forum keyboard's root (a ForumKeyboardController on it); child 1 its key panel.
    engine::Handle<engine::SceneObject> keyboardObjForForumShare;
    // The review screen.
    engine::Handle<engine::InputField> forumTitleIF;
    engine::Handle<engine::InputField> forumDetailsIF;

    // Share: uploads the recording when it is not on the back end yet (the
    // answer comes back here), else opens the choice.
    void ShareBtnClickForRecordRecordExercise();
    void ShareOptionPanelCloseBtnClick();

    // Facebook: posts the link when a user is logged in, else logs in (the
    // SDK initialised first when it is not) and opens the choice again.
    void FacebookShareBtnClick();
    void CallFBLogin();
    void HandleResult(const engine::FacebookResult* result);
    void OnInitComplete();
    void PostSuccessfully(const engine::FacebookResult* result);

    // E-mail: the lesson's button and the review's popup action.
    void EmailShareBtnClick();
    void EmailShare();
    void EmailShareSubmitBtnClick();
    void EmailShareCancelBtnClick();
    void CallBack_EmailShare(const std::string& msg);

    // Forum: the lesson's button and the review's popup action.
    void ForumShareBtnClick();
    void ForumShare();
    void VirtualKeyboardOpenForForumShare(engine::Handle<engine::Text> inputText, engine::Handle<engine::Text> placeHolderText);
    void ForumShareSubmitBtnClick();
    void ForumShareCancelBtnClick();
    void CallBack_ForumShare(const std::string& msg);

protected:
    void Start() override;

private:
    ExerciseHost* Host() const;
    bool OnLessonScreen() const;
    void OpenChoice();
    void BindForumInput(std::string_view name, const engine::Handle<engine::Text>& label);
    void EmptyForumInputs();
    void CloseEmailPanel();
    void CloseForumPanel();
};
