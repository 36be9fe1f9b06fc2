/*
 * Runs the modal EXIF settings dialog and moves values between the widgets, one working record per
 * file in the session, and the EXIF list's own records. The controls show a working record, or the
 * last used settings once take-over is ticked; the two tables show the list record. The widgets
 * hold the edits of the selected file alone, so a change of file and Apply both run storeControls
 * first. Only Apply and OK reach the list and the preferences. The widgets live as long as the
 * controller, the session only during open.
 */
#include "dialogs/ExifSettingDlogController.h"

#include "pictureview/save/MFPExifListManager.h"
#include "platform/foundation/StringTable.h"
#include "platform/setora/PreferenceManager.h"
#include "uikit/CalendarComboBox.h"
#include "uikit/LimitationTextFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dialogs {

namespace {

using platform::MFPEXIFManager;

constexpr int kTitleBytes = 255;
constexpr int kCommentBytes = 247;
// A pop-up's index in the array is its tag minus this one, so the tags from scene type to ISO
// speed must stay consecutive and in the order of PopKeys.
constexpr int kFirstPopTag = platform::kExifSceneType;

QString L(const QString& key)
{
    return platform::LocalizedString(key);
}

QString Key(int number)
{
    return QStringLiteral("IDS_EXIF_MSG_%1").arg(number);
}

// The label keys of the six pop-ups (scene type to ISO speed).
std::array<std::vector<QString>, 6> PopKeys()
{
    // An item's position in its list is the number kept in the record and the preferences, so
    // reordering or inserting keys changes what stored settings mean. The loops include both ends:
    // 32 to 35 gives four scene types, indexes 0 to 3.
    std::array<std::vector<QString>, 6> keys;
    for (int n = 32; n <= 35; ++n)
        keys[0].push_back(Key(n));
    for (int n = 36; n <= 38; ++n)
        keys[1].push_back(Key(n));
    // The shutter speed keys are not one run: 39 and 40 come first, then 44 to 58, so index 2 is
    // IDS_EXIF_MSG_44 and the list has 17 items.
    keys[2] = {Key(39), Key(40)};
    for (int n = 44; n <= 58; ++n)
        keys[2].push_back(Key(n));
    for (int n = 59; n <= 69; ++n)
        keys[3].push_back(Key(n));
    // PopIndexOf and storeControls tie flash on to index 1, so the second key has to be the label
    // for on.
    keys[4] = {Key(70), Key(71)};
    for (int n = 72; n <= 78; ++n)
        keys[5].push_back(Key(n));
    return keys;
}

// Expects one of the six pop-up tags; a tag without its own case is read as ISO speed.
int PopIndexOf(const MFPEXIFManager& record, int tag)
{
    switch (tag) {
    case platform::kExifSceneType: return record.sceneType();
    case platform::kExifExposureMode: return record.exposureMode();
    case platform::kExifShutterSpeed: return record.shutterSpeed();
    case platform::kExifAperture: return record.aperture();
    case platform::kExifFlash: return record.flash() ? 1 : 0;
    default: return record.ISOSpeed();
    }
}

// Gives the day without a time, since storeControls sets dates to midnight. An invalid date gives
// an empty string.
QString ExifDate(const QDateTime& date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

} // namespace

// Builds the widgets at once, so controls() hands out usable pointers before the first open. The
// list is held by reference and must outlive the controller. prefs may be null; the last used
// settings then live no longer than this object.
ExifSettingDlogController::ExifSettingDlogController(
    pictureview::save::MFPExifListManager& list, platform::PreferenceManager* prefs)
    : m_list(list)
    , m_prefs(prefs)
{
    build();
}

ExifSettingDlogController::~ExifSettingDlogController()
{
    // The window has no parent, so it has to be deleted here. Its child widgets go with it, and so
    // do the connections whose lambdas hold this.
    delete m_c.window;
}

void ExifSettingDlogController::build()
{
    auto* window = new QDialog;
    m_c.window = window;
    window->setWindowTitle(L(QStringLiteral("IDS_EXIF_MSG_1")));
    window->setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(window);

    m_c.filePop = new QComboBox(window);
    layout->addWidget(m_c.filePop);
    // activated follows a choice by the user, not setCurrentIndex, so open can fill and set the
    // pop-up without starting a change of file.
    QObject::connect(m_c.filePop, &QComboBox::activated, window, [this] { mAct_FileSelectPop(); });

    const auto makeTable = [window](int rows) {
        auto* table = new QTableWidget(rows, 2, window);
        table->setHorizontalHeaderLabels({L(QStringLiteral("IDS_EXIF_MSG_80")), L(QStringLiteral("IDS_EXIF_MSG_81"))});
        table->verticalHeader()->hide();
        table->horizontalHeader()->setStretchLastSection(true);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setSelectionMode(QAbstractItemView::NoSelection);
        table->verticalHeader()->setDefaultSectionSize(22);
        table->setColumnWidth(0, 150);
        // Eleven rows make 242 pixels, plus the header and 4 more, so the layout cannot squeeze
        // the table below the height of its rows.
        table->setMinimumSize(340, rows * 22 + table->horizontalHeader()->sizeHint().height() + 4);
        return table;
    };
    auto* tables = new QHBoxLayout;
    auto* basic = new QVBoxLayout;
    basic->addWidget(new QLabel(L(QStringLiteral("IDS_EXIF_MSG_29")), window));
    m_c.basicTable = makeTable(11);
    basic->addWidget(m_c.basicTable);
    auto* extended = new QVBoxLayout;
    extended->addWidget(new QLabel(L(QStringLiteral("IDS_EXIF_MSG_30")), window));
    m_c.extendedTable = makeTable(10);
    extended->addWidget(m_c.extendedTable);
    tables->addLayout(basic);
    tables->addLayout(extended);
    layout->addLayout(tables);

    auto* items = new QGridLayout;
    for (int tag = 0; tag < platform::kExifItemCount; ++tag) {
        const QString key = tag == platform::kExifUserComment ? Key(27) : Key(18 + tag);
        auto* check = new QCheckBox(L(key), window);
        // The tag is at once the index into checks, the grid row and the handler's argument. The
        // fields added below go on the row of their own tag, beside their box.
        m_c.checks[std::size_t(tag)] = check;
        // Unlike clicked, toggled also fires when the program changes the box, which is why
        // showRecord blocks it.
        QObject::connect(check, &QCheckBox::toggled, window, [this, tag] { mAct_InfoCheckBox(tag); });
        items->addWidget(check, tag, 0);
    }
    m_c.title = new uikit::MFPLimitationTextField(window);
    m_c.title->setLimitByts(kTitleBytes);
    m_c.owner = new uikit::MFPLimitationTextField(window);
    m_c.owner->setLimitByts(kTitleBytes);
    m_c.date = new uikit::CalendarComboBox(window);
    m_c.date->setExifDateFormat(true);
    items->addWidget(m_c.title, platform::kExifTitle, 1);
    items->addWidget(m_c.owner, platform::kExifArtist, 1);
    items->addWidget(m_c.date, platform::kExifCreateDate, 1);
    const auto keys = PopKeys();
    for (std::size_t pop = 0; pop < keys.size(); ++pop) {
        auto* box = new QComboBox(window);
        for (const QString& key : keys[pop])
            box->addItem(L(key));
        m_c.pops[pop] = box;
        items->addWidget(box, kFirstPopTag + int(pop), 1);
    }
    m_c.comment = new uikit::MFPLimitationTextView(window);
    m_c.comment->setLimitByts(kCommentBytes);
    m_c.comment->setFixedHeight(60);
    // storeControls reads the comment without checking it, unlike title and owner, so its byte
    // limit rests on this check after each change of text.
    QObject::connect(
        m_c.comment, &QPlainTextEdit::textChanged, window, [this] { m_c.comment->checkStringWithNotif(); });
    items->addWidget(m_c.comment, platform::kExifUserComment, 1);
    layout->addLayout(items);

    m_c.takeOver = new QCheckBox(L(QStringLiteral("IDS_EXIF_MSG_28")), window);
    // clicked does not fire on setChecked, so open and mAct_FileSelectPop can set the box without
    // exchanging the values in the controls.
    QObject::connect(m_c.takeOver, &QCheckBox::clicked, window, [this] { mAct_TakeOverSettingChk(); });
    layout->addWidget(m_c.takeOver);

    auto* buttons = new QHBoxLayout;
    m_c.apply = new QPushButton(L(QStringLiteral("IDS_ONECLICK_DLG_MSG_34")), window);
    m_c.cancel = new QPushButton(L(QStringLiteral("IDS_SET1_MSG_13")), window);
    m_c.ok = new QPushButton(L(QStringLiteral("IDS_SET1_MSG_14")), window);
    m_c.ok->setDefault(true);
    buttons->addWidget(m_c.apply);
    buttons->addStretch();
    buttons->addWidget(m_c.cancel);
    buttons->addWidget(m_c.ok);
    layout->addLayout(buttons);
    QObject::connect(m_c.apply, &QPushButton::clicked, window, [this] { mAct_Apply(); });
    QObject::connect(m_c.ok, &QPushButton::clicked, window, [this] { mAct_OK(); });
    QObject::connect(m_c.cancel, &QPushButton::clicked, window, [this] { mAct_Cancel(); });
    // Escape and the window's close button arrive here as a rejection.
    QObject::connect(window, &QDialog::rejected, window, [this] { mAct_Cancel(); });
}

void ExifSettingDlogController::setFileList(std::vector<int> fileList)
{
    _fileList = std::move(fileList);
}

void ExifSettingDlogController::open(const QStringList& fileNames, int selected)
{
    _isSuccess = false;
    m_session =
        std::make_unique<ExifSettingSession>(m_list.exifDateList(), std::move(_fileList), int(fileNames.size()));
    // An open without a new setFileList then passes an empty list, which the session turns into 0
    // to count-1.
    _fileList.clear();
    // An index outside the names falls back to the first file.
    _selectFile = selected >= 0 && selected < fileNames.size() ? selected : 0;

    m_c.filePop->clear();
    for (const QString& name : fileNames)
        m_c.filePop->addItem(name + QStringLiteral(".jpg"));
    m_c.filePop->setCurrentIndex(_selectFile);
    m_c.takeOver->setChecked(false);
    // Can be null even with files present, when the item ID lies outside the list. The controls
    // still work on the working record then, and the tables show no values.
    _currentExifMgr = m_session->fileCount() > 0 ? m_session->listRecord(_selectFile) : nullptr;
    if (m_session->fileCount() > 0)
        showRecord(m_session->working(_selectFile));
    // Keys missing from the preferences leave _backupExifMgr as it was, so values from an earlier
    // Apply stay in it.
    if (m_prefs)
        ExifSettingFromStored(m_prefs->prefObjectForKey(ExifSettingKey()), _backupExifMgr);
    reloadTables();
    // Returns only when the dialog closes, so the session outlasts the slots that the user's input
    // starts.
    m_c.window->exec();
    // Closing forgets the list's records and the file list.
    _currentExifMgr = nullptr;
    m_session.reset();
}

// Only reads the record, so it serves for _backupExifMgr as well as for a working record.
void ExifSettingDlogController::showRecord(const MFPEXIFManager& record)
{
    m_c.title->setText(record.title());
    m_c.owner->setText(record.artist());
    // Without a valid date the calendar starts at today, and storeControls later takes the day
    // from the calendar.
    m_c.date->setDate(record.createDate().isValid() ? record.createDate().date() : QDate::currentDate());
    for (int tag = kFirstPopTag; tag <= platform::kExifISOSpeed; ++tag)
        m_c.pops[std::size_t(tag - kFirstPopTag)]->setCurrentIndex(PopIndexOf(record, tag));
    m_c.comment->setPlainText(record.userComment());
    for (int tag = 0; tag < platform::kExifItemCount; ++tag) {
        // setChecked emits toggled only on a change. With the signal blocked and the handler
        // called by hand, the handler runs once per tag even if the box was already right, so the
        // field's state follows the record.
        const QSignalBlocker quiet(m_c.checks[std::size_t(tag)]);
        m_c.checks[std::size_t(tag)]->setChecked(record.isExifItemEnabledAtTag(tag));
        mAct_InfoCheckBox(tag);
    }
}

// Values of unticked items are stored too; only the enabled flag tells whether an item counts, so
// ticking it again brings its value back.
void ExifSettingDlogController::storeControls(MFPEXIFManager& record) const
{
    // Title and owner are checked against their byte limits before their texts are read below.
    m_c.title->checkString();
    m_c.owner->checkString();
    record.setTitle(m_c.title->text());
    record.setArtist(m_c.owner->text());
    // The time becomes 00:00, whatever time the record held before.
    record.setCreateDate(QDateTime(m_c.date->currentDate(), QTime(0, 0)));
    record.setSceneType(m_c.pops[0]->currentIndex());
    record.setExposureMode(m_c.pops[1]->currentIndex());
    record.setShutterSpeed(m_c.pops[2]->currentIndex());
    record.setAperture(m_c.pops[3]->currentIndex());
    // No selection, index -1, counts as flash off.
    record.setFlash(m_c.pops[4]->currentIndex() == 1);
    record.setISOSpeed(m_c.pops[5]->currentIndex());
    record.setUserComment(m_c.comment->toPlainText());
    for (int tag = 0; tag < platform::kExifItemCount; ++tag)
        record.setExifItemEnabled(m_c.checks[std::size_t(tag)]->isChecked(), tag);
}

void ExifSettingDlogController::mAct_InfoCheckBox(int tag)
{
    const bool on = m_c.checks[std::size_t(tag)]->isChecked();
    switch (tag) {
    case platform::kExifTitle: m_c.title->setEnabled(on); break;
    case platform::kExifArtist: m_c.owner->setEnabled(on); break;
    case platform::kExifCreateDate: m_c.date->setEnabled(on); break;
    case platform::kExifUserComment: {
        m_c.comment->setEditable(on);
        QPalette palette = m_c.comment->palette();
        palette.setColor(QPalette::Text, on ? Qt::black : palette.color(QPalette::Disabled, QPalette::Text));
        m_c.comment->setPalette(palette);
        break;
    }
    default: m_c.pops[std::size_t(tag - kFirstPopTag)]->setEnabled(on); break;
    }
}

void ExifSettingDlogController::mAct_FileSelectPop()
{
    const int chosen = m_c.filePop->currentIndex();
    // activated also fires when the shown file is chosen again; nothing is stored or reloaded
    // then.
    if (!m_session || chosen == _selectFile || chosen < 0 || chosen >= m_session->fileCount())
        return;
    // The controls still hold the old file's edits and _selectFile still names it, so storing
    // comes first. Going from file 0 to file 2, working(0) is filled, then the controls take
    // working(2), and _selectFile becomes 2 last.
    storeControls(m_session->working(_selectFile));
    showRecord(m_session->working(chosen));
    _currentExifMgr = m_session->listRecord(chosen);
    m_c.takeOver->setChecked(m_session->takeOver(chosen));
    _selectFile = chosen;
    reloadTables();
}

void ExifSettingDlogController::mAct_TakeOverSettingChk()
{
    if (!m_session || m_session->fileCount() == 0)
        return;
    const bool on = m_c.takeOver->isChecked();
    // Ticking first parks the controls' values in the working record, so unticking straight
    // afterwards brings them back. The last used settings go into the controls only, not into the
    // working record.
    if (on) {
        storeControls(m_session->working(_selectFile));
        showRecord(_backupExifMgr);
    } else {
        showRecord(m_session->working(_selectFile));
    }
    m_session->setTakeOver(_selectFile, on);
}

void ExifSettingDlogController::mAct_Apply()
{
    if (!m_session)
        return;
    // Only the selected file can have edits that are still in the widgets; those of the other
    // files were stored when the user left them.
    if (m_session->fileCount() > 0)
        storeControls(m_session->working(_selectFile));
    // What the controls show now becomes the last used settings, which take-over offers for the
    // other files from here on.
    storeControls(_backupExifMgr);
    if (m_prefs)
        m_prefs->setPrefObject(ExifSettingToStored(_backupExifMgr), ExifSettingKey());
    // Must follow storeControls, as it copies the working records of all files, and precede
    // reloadTables, which reads the list records.
    m_session->apply();
    reloadTables();
}

void ExifSettingDlogController::mAct_OK()
{
    mAct_Apply();
    _isSuccess = true;
    m_c.window->done(1);
}

void ExifSettingDlogController::mAct_Cancel()
{
    // Closing with done(0) emits rejected, which leads back here. The window is hidden by then, so
    // the second call ends at once.
    if (m_c.window->isVisible())
        m_c.window->done(0);
}

QString ExifSettingDlogController::extendedValue(int tag) const
{
    // Reads the list record, not the working one, so the table changes on Apply and not while the
    // user edits. An unticked item gives an empty value.
    const MFPEXIFManager* record = _currentExifMgr;
    if (!record || !record->isExifItemEnabledAtTag(tag))
        return {};
    switch (tag) {
    case platform::kExifTitle: return record->title();
    case platform::kExifArtist: return record->artist();
    case platform::kExifCreateDate: return ExifDate(record->createDate());
    case platform::kExifUserComment: return record->userComment();
    default: {
        // Taking the text from the pop-up keeps table and control on the same wording; an index
        // outside its items gives an empty string.
        const QComboBox* pop = m_c.pops[std::size_t(tag - kFirstPopTag)];
        return pop->itemText(PopIndexOf(*record, tag));
    }
    }
}

void ExifSettingDlogController::reloadTables()
{
    // The table owns its items, and setItem deletes the one it replaces, so repeated reloads do
    // not pile up.
    const auto set = [](QTableWidget* table, int row, const QString& name, const QString& value) {
        table->setItem(row, 0, new QTableWidgetItem(name));
        table->setItem(row, 1, new QTableWidgetItem(value));
    };
    const MFPEXIFManager* record = _currentExifMgr;
    // Without a record the reader is not called and the cell stays empty, so the readers below can
    // rely on a record.
    const auto text = [record](auto read) { return record ? read(*record) : QString(); };
    // Serves as a pattern for width and height; the size is cut to whole pixels before it is
    // filled in.
    const QString pixels = L(Key(13));
    set(m_c.basicTable, 0, L(Key(2)), text([](const MFPEXIFManager& r) { return r.exifVersionStr(); }));
    set(m_c.basicTable, 1, L(Key(3)), text([](const MFPEXIFManager& r) { return r.makerName(); }));
    set(m_c.basicTable, 2, L(Key(4)), text([](const MFPEXIFManager& r) { return r.modelName(); }));
    set(m_c.basicTable, 3, L(Key(5)), text([](const MFPEXIFManager& r) { return r.appName(); }));
    set(m_c.basicTable, 4, L(Key(6)), text([](const MFPEXIFManager& r) {
        return L(r.isGrayColor() ? QStringLiteral("MacLOCAL0008") : QStringLiteral("MacLOCAL0007"));
    }));
    set(m_c.basicTable, 5, L(Key(7)),
        text([&pixels](const MFPEXIFManager& r) { return QString(pixels).arg(int(r.imageSize().width())); }));
    set(m_c.basicTable, 6, L(Key(8)),
        text([&pixels](const MFPEXIFManager& r) { return QString(pixels).arg(int(r.imageSize().height())); }));
    set(m_c.basicTable, 7, L(Key(9)), text([](const MFPEXIFManager& r) { return QString::number(r.resolutionX()); }));
    set(m_c.basicTable, 8, L(Key(10)), text([](const MFPEXIFManager& r) { return QString::number(r.resolutionY()); }));
    set(m_c.basicTable, 9, L(Key(11)), record ? L(Key(14)) : QString());
    set(m_c.basicTable, 10, L(Key(12)),
        text([](const MFPEXIFManager& r) { return r.scanDate().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")); }));
    // The tag is the row here too, and the names have their own run of keys: tag 3 gives
    // IDS_EXIF_MSG_85.
    for (int tag = 0; tag < platform::kExifItemCount; ++tag)
        set(m_c.extendedTable, tag, L(Key(82 + tag)), extendedValue(tag));
}

} // namespace dialogs
