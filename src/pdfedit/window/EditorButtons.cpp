/*
 * Turns a change of the page list into button states and a rule for the path field. fromInfo keeps
 * a missing entry apart from an empty path or a count of 0, and buttonsAfterSelection joins the
 * count with the list's own answers. Nothing is stored here: the states come in by value and the
 * changed copy goes back.
 */
#include "pdfedit/window/EditorButtons.h"

namespace pdfedit {

SelectionNews SelectionNews::fromInfo(const QVariantMap& info)
{
    SelectionNews news;
    if (const auto path = info.find(QStringLiteral("path")); path != info.end())
        news.path = path->toString();
    if (const auto count = info.find(QStringLiteral("numImages")); count != info.end())
        news.numImages = count->toInt();
    return news;
}

EditorButtonStates buttonsAfterSelection(
    EditorButtonStates states, const SelectionNews& news, const PageListQuestions& questions)
{
    using enum EditButton;
    // Without a focused page nothing is selected: the buttons that act on the
    // selection are off, as with a count of 0.
    const bool any = news.numImages && *news.numImages != 0;
    // Buttons not named below, such as Undo and the zoom steps, keep the state they came in with.
    states.setEnabled(MoveToFirst, any && questions.canMoveToFirst);
    states.setEnabled(MoveToPrev, any && questions.canMoveToPrevious);
    states.setEnabled(MoveToNext, any && questions.canMoveToNext);
    states.setEnabled(MoveToLast, any && questions.canMoveToLast);
    states.setEnabled(DeletePage, any);
    states.setEnabled(LeftRotate, any);
    states.setEnabled(RightRotate, any);
    states.setEnabled(SaveImages, any && questions.canSaveSelected);
    // Saving everything depends on the list alone, so it can be on with no page selected.
    states.setEnabled(SaveAllImages, questions.hasPathList && questions.hasSavable);
    return states;
}

bool pathFieldKeepsText(const SelectionNews& news)
{
    return news.numImages && *news.numImages == 1;
}

} // namespace pdfedit
