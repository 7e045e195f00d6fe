#pragma once

// The paging state of the post list shown: the page last received (from 1) and the list's number of pages.
struct ForumPostListPageInfo {
    int currentPage = 0;
    int totalPage = 0;
};
