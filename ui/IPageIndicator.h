#pragma once

namespace CodeBase::UI {

// The dots under a paged list: how many pages there are and which is shown.
// A list of one page shows none.
class IPageIndicator {
public:
    virtual ~IPageIndicator() = default;
    // Starts on the first page; shown only for more than one page.
    virtual void Setup(int pagesCount) = 0;
    // 0-based.
    virtual void Select(int page) = 0;
};

} // namespace CodeBase::UI
