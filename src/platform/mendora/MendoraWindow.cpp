/*
 * Runs the correction dialog entirely through the callback table, which must stay valid as long as
 * the window uses it. Choosing a row or ticking auto levels leads to showPreview, and saving leads
 * to saveCopy; both get their pixels from fetch, so the same correction step applies to each. List
 * rows count from 0 and picture numbers from 1, hence the row + 1 conversions. Every way of
 * closing passes through end, whose flag lets the closing callbacks run only once.
 */
#include "platform/mendora/MendoraWindow.h"

#include "platform/foundation/StringTable.h"
#include "platform/mendora/AutoLevels.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstring>

namespace platform::mendora {

namespace {

QString Text(const char* key)
{
    return LocalizedString(QString::fromLatin1(key));
}

struct PictureName {
    QString name;
    QString path;
};

PictureName NameOf(const MDAPIFuncList* table, std::int32_t n)
{
    char* name = nullptr;
    char* path = nullptr;
    PictureName result;
    if (table->getImageFileName(n, &name, &path) == 0) {
        result.name = QString::fromUtf8(name ? name : "");
        result.path = QString::fromUtf8(path ? path : "");
        // The strings were copied into QStrings above, so the callback's buffers can be given back
        // here with the same pointers it handed out.
        table->releaseImageFileName(n, name, path);
    }
    return result;
}

} // namespace

MendoraWindow::MendoraWindow(const MDAPIFuncList* table, const int32_t rect[4], QWidget* parent)
    : QDialog(parent)
    , m_table(table)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("MendoraWindow"));
    setWindowTitle(Text("IDS_MENDORA_TITLE"));

    m_list = new QListWidget(this);
    m_list->setMinimumWidth(180);
    m_preview = new QLabel(this);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setFixedSize(kPreviewWidth, kPreviewHeight);
    m_preview->setFrameShape(QFrame::StyledPanel);
    m_autoLevels = new QCheckBox(Text("IDS_MENDORA_AUTOLEVELS"), this);
    m_format = new QComboBox(this);
    m_format->addItem(QStringLiteral("JPEG"), MDAPI_FILE_TYPE_JPEG);
    m_format->addItem(QStringLiteral("TIFF"), MDAPI_FILE_TYPE_TIFF);
    m_save = new QPushButton(Text("IDS_MENDORA_SAVE"), this);
    m_end = new QPushButton(Text("IDS_MENDORA_END"), this);
    m_status = new QLabel(this);
    m_status->setWordWrap(true);

    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(new QLabel(Text("IDS_MENDORA_PICTURES"), this));
    listColumn->addWidget(m_list);
    auto* top = new QHBoxLayout;
    top->addLayout(listColumn);
    top->addWidget(m_preview, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_autoLevels);
    buttons->addSpacing(12);
    buttons->addWidget(new QLabel(Text("IDS_MENDORA_FORMAT"), this));
    buttons->addWidget(m_format);
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    buttons->addWidget(m_end);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(m_status);
    layout->addLayout(buttons);

    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) {
            const QString suffix = QFileInfo(m_list->item(row)->data(Qt::UserRole).toString()).suffix().toLower();
            // The indexes follow the order of the addItem calls: 0 is JPEG, 1 is TIFF. Changing
            // that order means changing this line, whereas saveCopy reads the item's data and is
            // unaffected.
            m_format->setCurrentIndex(suffix == QLatin1String("tif") || suffix == QLatin1String("tiff") ? 1 : 0);
        }
        m_status->clear();
        showPreview();
    });
    connect(m_autoLevels, &QCheckBox::toggled, this, [this] { showPreview(); });
    connect(m_save, &QPushButton::clicked, this, [this] { saveCopy(); });
    connect(m_end, &QPushButton::clicked, this, [this] { end(); });

    if (rect && rect[2] > 0 && rect[3] > 0)
        setGeometry(rect[0], rect[1], rect[2], rect[3]);
    // Must come after the connections, because selecting the first row emits currentRowChanged,
    // and that signal draws the first preview.
    fillList();
}

MendoraWindow::~MendoraWindow() = default;

void MendoraWindow::fillList()
{
    std::int32_t count = 0;
    m_table->getImageCount(&count);
    for (std::int32_t n = 1; n <= count; ++n) {
        const PictureName picture = NameOf(m_table, n);
        // Giving the list as parent appends the item, so picture n lands in row n - 1. A picture
        // without a name shows its number instead.
        auto* item = new QListWidgetItem(picture.name.isEmpty() ? QString::number(n) : picture.name, m_list);
        item->setData(Qt::UserRole, picture.path);
    }
    m_save->setEnabled(count > 0);
    if (count > 0)
        m_list->setCurrentRow(0);
    else
        m_preview->setText(Text("IDS_MENDORA_NO_PICTURE"));
}

QImage MendoraWindow::fetch(std::int32_t n, std::uint32_t width, std::uint32_t height)
{
    CorrectionImageInfo info {};
    info.requiredWidth = width;
    info.requiredHeight = height;
    MDBitmapInfoHeader* header = nullptr;
    void* pixels = nullptr;
    QImage image;
    if (m_table->getImage(n, &info, &header, &pixels) == 0 && header && pixels) {
        const std::int32_t w = header->biWidth;
        const std::int32_t rows = header->biHeight < 0 ? -header->biHeight : header->biHeight;
        // The row stride comes from the total size, as rows may be padded. For 3 pixels by 2 rows
        // and a size of 24, the stride is 12 while only 9 bytes per row are picture data; a stride
        // below 9 would be rejected.
        const std::size_t rowBytes = rows > 0 ? header->biSizeImage / std::uint32_t(rows) : 0;
        if (header->biBitCount == 24 && w > 0 && rows > 0 && rowBytes >= std::size_t(w) * 3) {
            image = QImage(w, rows, QImage::Format_RGB888);
            // Copying row by row is needed because QImage aligns its own rows and its stride can
            // differ from the source's. It also leaves the image independent of the buffer
            // released below.
            for (std::int32_t y = 0; y < rows; ++y)
                std::memcpy(image.scanLine(y), static_cast<const std::uint8_t*>(pixels) + std::size_t(y) * rowBytes,
                    std::size_t(w) * 3);
            if (m_autoLevels->isChecked())
                AutoLevels(image.bits(), w, rows, std::size_t(image.bytesPerLine()));
        }
    }
    m_table->releaseImage(n);
    return image;
}

void MendoraWindow::showPreview()
{
    const int row = m_list->currentRow();
    if (row < 0)
        return;
    m_previewImage = fetch(row + 1, kPreviewWidth, kPreviewHeight);
    // A null image covers a failed callback as well as a bitmap that fetch does not accept.
    if (m_previewImage.isNull()) {
        m_preview->setPixmap({});
        m_preview->setText(Text("IDS_MENDORA_UNREADABLE"));
        return;
    }
    m_preview->setPixmap(
        QPixmap::fromImage(m_previewImage.scaled(m_preview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

bool MendoraWindow::saveCopy()
{
    const int row = m_list->currentRow();
    if (row < 0)
        return false;
    const std::int32_t n = row + 1;
    // Fetched again at full size, since the preview image is limited to the preview's dimensions.
    // Auto levels therefore works from the full picture's own histogram.
    const QImage image = fetch(n, 0, 0);
    const QFileInfo source(m_list->item(row)->data(Qt::UserRole).toString());
    bool saved = false;
    if (!image.isNull()) {
        MDBitmapInfoHeader header {};
        header.biSize = sizeof(MDBitmapInfoHeader);
        header.biWidth = image.width();
        header.biHeight = image.height(); // rows top-down, counted positive on the way back
        header.biPlanes = 1;
        header.biBitCount = 24;
        // Uses the real stride, padding included, so the receiver can divide by the height to find
        // each row. A picture 5 pixels wide has 15 bytes of data but 16 bytes per row.
        header.biSizeImage = std::uint32_t(image.bytesPerLine()) * std::uint32_t(image.height());
        CorrectionImageInfo info {};
        info.bitsPerSample = 8;
        // Only the last suffix is dropped, so "a.b.tif" is passed as "a.b"; the file type travels
        // separately.
        const QByteArray name = source.completeBaseName().toUtf8();
        const QByteArray folder = source.absolutePath().toUtf8();
        saved = m_table->saveImage(n, name.constData(), folder.constData(), m_format->currentData().toInt(), &info,
                    &header, image.constBits()) == 0;
    }
    if (saved) {
        m_status->setText(Text("IDS_MENDORA_SAVED"));
        return true;
    }
    // Reached both when no picture was obtained and when the save callback refused it. The general
    // text stands in when there is no message or an empty one.
    std::int32_t type = 0;
    const char* message = nullptr;
    m_table->getErrorStatus(nullptr, &type, &message);
    m_status->setText(message && *message ? QString::fromUtf8(message) : Text("IDS_MENDORA_SAVE_FAILED"));
    return false;
}

void MendoraWindow::end()
{
    if (m_ended)
        return;
    // Set before the callbacks and close(), because closing comes back here through closeEvent and
    // must then return at once.
    m_ended = true;
    const QRect frame = geometry();
    const int32_t rect[4] = {frame.x(), frame.y(), frame.width(), frame.height()};
    m_table->saveWindowPos(rect);
    m_table->imageProcessEnd();
    close();
}

void MendoraWindow::reject()
{
    // QDialog's own close handling calls reject() on a visible dialog. By then the flag is set, so
    // this branch hides the window; a first call from Escape goes through end instead.
    if (m_ended)
        QDialog::reject();
    else
        end();
}

void MendoraWindow::closeEvent(QCloseEvent* event)
{
    // Covers the close box, where nothing has called end yet; after the End button this is a
    // no-op.
    end();
    QDialog::closeEvent(event);
}

} // namespace platform::mendora
