// The forum screen's post page and post actions: details with replies,
// replying, new topics, editing, deleting, reporting and approving.
#include "forum/ForumController.h"
#include "forum/ForumUI.h"

void ForumUI::PostDetailsBtnClick(const std::string& postId)
{
    if (auto* controller = GetComponent<ForumController>())
        controller->ForumPostDetailsAPICall(postId, ForumController::ForumPostDetailsTag);
}

void ForumUI::ApproveBtnClick(const std::string& title, const std::string& forumContent, const std::string& postId)
{
    if (auto* controller = GetComponent<ForumController>())
        controller->ForumPostApproveAPICall(title, forumContent, postId, ForumController::ForumPostApproveTag);
}

void ForumUI::CallBack_PostApproveDone()
{
    if (auto* controller = GetComponent<ForumController>())
        controller->FlagForumPostListAPICall("", ForumController::FlagForumPostListTag);
}

// FIXME: the post page and the post actions' panels are built in the scene and not bound yet.
void ForumUI::PostDetailsPageDisplay() {}
void ForumUI::CallBack_ReplyDone() {}
void ForumUI::CallBack_PostEditDone() {}
void ForumUI::CallBack_PostDeleteDone(const std::string&) {}
void ForumUI::CallBack_PostReportDone(const std::string&) {}
void ForumUI::EditPost(const std::string&, const std::string&, const std::string&) {}
void ForumUI::DeletePost(const std::string&) {}
void ForumUI::ReportBtnClick(const std::shared_ptr<ForumPostListObj>&) {}
