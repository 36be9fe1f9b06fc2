/*
 * Loads a task group from a property list, keeps its sub-tasks and paints the group's row with the
 * open sub-tasks below it. A group comes into being only when at least one sub-task is accepted,
 * so callers must expect null. Painting sets the row and sub-task rectangles that the hit tests
 * read, so a group has to be drawn, if only off screen, after its layout changes and before clicks
 * are matched.
 */
#include "browser/taskpanel/TaskButton.h"

#include "browser/taskpanel/TaskCatalogue.h"
#include "browser/taskpanel/TaskPanelGeometry.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/ResourcePaths.h"
#include "uikit/Color.h"
#include "uikit/Text.h"

#include <QLoggingCategory>
#include <QRegularExpression>

namespace browser {
namespace {

Q_LOGGING_CATEGORY(lcTaskPanel, "orvello.browser.taskpanel")

constexpr qint64 kMaxTaskListBytes = 64 * 1024;

// A value of another type counts as missing and gives an empty string; it is not converted.
QString stringOf(const QVariantMap& map, const char* key)
{
    const QVariant value = map.value(QString::fromLatin1(key));
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

} // namespace

std::unique_ptr<TaskButton> TaskButton::taskButtonFromPlist(const QString& name)
{
    // Without dots or slashes in the name, the path built below cannot climb out of the "tasks"
    // folder.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_-]+$"));
    if (!plainName.match(name).hasMatch()) {
        qCWarning(lcTaskPanel) << "task list name refused:" << name;
        return nullptr;
    }
    const auto path = platform::ResourceDir() / "tasks" / (name.toStdString() + ".plist");
    const platform::plist::ReadResult read = platform::plist::readFile(path, kMaxTaskListBytes);
    if (!read.ok() || read.value.typeId() != QMetaType::QVariantMap) {
        qCWarning(lcTaskPanel) << "task list" << name
                               << "unreadable:" << (read.ok() ? QStringLiteral("not a dictionary") : read.error);
        return nullptr;
    }
    return taskButtonWithDictioary(read.value.toMap());
}

std::unique_ptr<TaskButton> TaskButton::taskButtonWithDictioary(const QVariantMap& dictionary)
{
    // Created at the first accepted sub-task, so a list whose entries are all skipped ends as null
    // rather than as an empty group.
    std::unique_ptr<TaskButton> group;
    for (const QVariant& item : dictionary.value(QStringLiteral("subMenus")).toList()) {
        if (item.typeId() != QMetaType::QVariantMap)
            continue;
        std::unique_ptr<SubTaskInfo> subTask = SubTaskInfo::subTaskInfoWithDictionary(item.toMap());
        if (!subTask)
            continue;
        if (!group)
            group = std::make_unique<TaskButton>();
        subTask->setBtnImageName(QStringLiteral("TargetButton"));
        group->addSubTask(std::move(subTask));
    }
    if (!group)
        return nullptr;
    const TaskCatalogue& catalogue = TaskCatalogue::current();
    const QString actionKey = stringOf(dictionary, "actionKey");
    group->_title = catalogue.titleFor(stringOf(dictionary, "title"), actionKey);
    group->_tips = catalogue.tooltipFor(stringOf(dictionary, "tips"), actionKey);
    group->m_iconName = stringOf(dictionary, "iconName");
    group->_iconOff = uikit::Image::named(group->m_iconName + QStringLiteral("-Off"));
    group->_iconOn = uikit::Image::named(group->m_iconName + QStringLiteral("-On"));
    group->_image = uikit::PackedImage::named(group->m_iconName, 8);
    return group;
}

// Counts enabled sub-tasks only. Drawing skips the disabled ones by the same test, so a block
// height worked out from this count matches the rows drawn.
int TaskButton::countSubMenus() const
{
    int count = 0;
    for (const auto& subTask : _subMenus)
        count += subTask->isEnabled() ? 1 : 0;
    return count;
}

void TaskButton::addSubTask(std::unique_ptr<SubTaskInfo> subTask)
{
    if (subTask)
        _subMenus.push_back(std::move(subTask));
}

// Reaches just the sub-tasks present now; one added later has no action until this is called
// again.
void TaskButton::setTarget(const SubTaskInfo::Action& action)
{
    for (const auto& subTask : _subMenus)
        subTask->setTarget(action);
}

// Disabled sub-tasks are found too, and with duplicate tags the one added first wins.
SubTaskInfo* TaskButton::subTaskInfoByTag(int tag) const
{
    for (const auto& subTask : _subMenus) {
        if (subTask->tag() == tag)
            return subTask.get();
    }
    return nullptr;
}

void TaskButton::setOpen(bool open)
{
    _isOpen = open;
    // Closing empties the sub-task frames so that old positions take no clicks. Opening sets no
    // frames; the next drawInRect does.
    if (!open) {
        for (const auto& subTask : _subMenus)
            subTask->hide();
    }
}

SubTaskInfo* TaskButton::subTaskAtPoint(const QPointF& point) const
{
    if (!_isOpen)
        return nullptr;
    for (const auto& subTask : _subMenus) {
        if (subTask->isEnabled() && subTask->testHit(point))
            return subTask.get();
    }
    return nullptr;
}

// Besides painting, this stores the row rectangle and passes each enabled sub-task its own, which
// testHit and subTaskAtPoint depend on.
void TaskButton::drawInRect(uikit::Canvas& canvas, const QRectF& block, bool inactive)
{
    _iconArea = TaskRowRect(block);
    const int row = TaskImageRow(_state, inactive, _isOpen);
    const QSizeF imageSize = _image.image().size();
    if (!_image.image().isNull()) {
        // The left half of the picture keeps its width and the right half stretches over the rest,
        // less 8. With a picture 100 wide in a row of 200, the left piece takes 50 and the right
        // one 142. The maximum with zero keeps a narrow row from giving a negative width.
        const double half = imageSize.width() / 2;
        const QRectF left(_iconArea.x(), _iconArea.y(), half, _iconArea.height());
        _image.drawRow(canvas, row, left, QRectF(0, 0, half, imageSize.height()), uikit::Operation::SourceOver);
        const QRectF right(
            _iconArea.x() + half, _iconArea.y(), std::max(0.0, _iconArea.width() - half - 8), _iconArea.height());
        _image.drawRow(canvas, row, right, QRectF(half, 0, half, imageSize.height()), uikit::Operation::SourceOver);
    }
    const QFont font = uikit::systemFont(13, true);
    const QColor color = uikit::colorWithHtml(inactive ? u"B7BECB" : u"425372");
    const QRectF titleRect(_iconArea.x() + 40, _iconArea.y() + 10 - 4, _iconArea.width() - 48, 16);
    uikit::drawLineIn(canvas.painter(), _title, canvas.toPainter(titleRect), font, color);
    if (!_isOpen)
        return;
    int k = 0;
    for (const auto& subTask : _subMenus) {
        if (!subTask->isEnabled())
            continue;
        // The position advances only for sub-tasks that are drawn, so a disabled one leaves no
        // gap: if the second of three is disabled, the third gets position 1.
        subTask->drawInRect(canvas, TaskSubTaskRect(_iconArea, k++), inactive);
    }
}

} // namespace browser
