#pragma once

#include "platform/classic/FileRef.h"

#include <vector>

namespace scanning::action {

// Two-pass duplex states of a run.
enum DuplexPass : int { kDuplexNone = 0, kADFPassFront = 5, kADFPassBack = 6 };

// The page files of one run in page order. Passes, duplex pairs and further
// passes all add to it; it is never emptied during a run. Back sides of a
// two-pass duplex pair arrive last page first and are slotted in behind
// their fronts.
class ScanPageList {
public:
    static constexpr int kMaxPages = 1000;

    // Adds a page in the given duplex state. False, with nothing added, when
    // the list is full.
    bool add(const platform::FSSpec& page, int duplexState);
    // The merged page of a stitch: always appended.
    bool append(const platform::FSSpec& page);
    // Fresh counters and insertion point for the next duplex pair.
    void startPair();

    bool full() const { return count() >= kMaxPages; }
    int count() const { return static_cast<int>(m_pages.size()); }
    const std::vector<platform::FSSpec>& pages() const { return m_pages; }
    const platform::FSSpec& at(int index) const { return m_pages[static_cast<std::size_t>(index)]; }
    int frontCount() const { return m_front; }
    int backCount() const { return m_back; }
    int sortOffset() const { return m_sortOffset; }

private:
    std::vector<platform::FSSpec> m_pages;
    int m_sortOffset = 0;
    int m_front = 0;
    int m_back = 0;
};

} // namespace scanning::action
