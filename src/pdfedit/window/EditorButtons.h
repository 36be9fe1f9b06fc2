#pragma once

#include <QString>
#include <QVariantMap>
#include <array>
#include <optional>

namespace pdfedit {

// The editor window's buttons.
enum class EditButton {
    MoveToFirst,
    MoveToPrev,
    MoveToNext,
    MoveToLast,
    DeletePage,
    AddPage,
    Undo,
    Reset,
    SaveImages,
    SaveAllImages,
    End,
    LeftRotate,
    RightRotate,
    ZoomIn,
    ZoomOut,
    Fit,
    Thumbnail,
    Preview,
};
inline constexpr int kEditButtonCount = int(EditButton::Preview) + 1;

// Which buttons take clicks.
class EditorButtonStates {
public:
    EditorButtonStates() { m_enabled.fill(true); }
    bool enabled(EditButton button) const { return m_enabled[std::size_t(button)]; }
    void setEnabled(EditButton button, bool enabled) { m_enabled[std::size_t(button)] = enabled; }
    bool operator==(const EditorButtonStates&) const = default;

private:
    std::array<bool, kEditButtonCount> m_enabled {};
};

// What the page list answers about its selection.
struct PageListQuestions {
    bool canMoveToFirst = false;
    bool canMoveToPrevious = false;
    bool canMoveToNext = false;
    bool canMoveToLast = false;
    bool canSaveSelected = false;
    bool hasPathList = false; // the list holds pages
    bool hasSavable = false; // a page whose picture could be read
};

// A change of the page list as the window hears it: the focused page's path
// and the number of selected pages, either of which may be missing.
struct SelectionNews {
    std::optional<QString> path;
    std::optional<int> numImages;
    static SelectionNews fromInfo(const QVariantMap& info);
};

// The buttons after a change of the page list.
EditorButtonStates buttonsAfterSelection(
    EditorButtonStates states, const SelectionNews& news, const PageListQuestions& questions);
// What the path field shows: the path only when exactly one page is selected.
bool pathFieldKeepsText(const SelectionNews& news);

} // namespace pdfedit
