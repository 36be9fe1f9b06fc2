/*
 * Runs a fixed-size panel with a message and two buttons and returns which button ended it. mStart
 * sets the texts, has LayoutMessageDlgButtons fit the button frames, stores the two veto functions
 * and blocks in exec(). A click then lands in ok() or cancel(), which ask their veto function
 * before they call done() with 1 or 0. The instance is reachable through a static guarded pointer.
 * The text-only sheet panel is built on demand and takes no part in a run of mStart.
 */
#include "core/alerts/MessageDlg.h"

#include "core/alerts/AlertText.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace core {
namespace {

constexpr int kPanelWidth = 472;
constexpr int kPanelHeight = 128;
constexpr int kButtonTop = 84;
constexpr int kButtonHeight = 30;
constexpr int kButtonWidth = kMessageDlgMinButtonWidth;

// The QPointer turns null when the instance is destroyed, so sharedMessageDlg() never hands out a
// dangling pointer.
QPointer<mfpMessageDlgDelegate>& classSlot()
{
    static QPointer<mfpMessageDlgDelegate> slot;
    return slot;
}

} // namespace

// Escape and the window's close button go through the left-hand button, so
// that its veto function is asked as for a click.
class mfpMessageDlgDelegate::Panel final : public QDialog {
public:
    explicit Panel(mfpMessageDlgDelegate* owner)
        : m_owner(owner)
    {
    }

    // The base version would end the dialog without asking. cancel() ends it with done(0), which
    // does not call reject(), so there is no recursion.
    void reject() override { m_owner->cancel(); }

private:
    mfpMessageDlgDelegate* m_owner;
};

mfpMessageDlgDelegate::mfpMessageDlgDelegate(QObject* parent)
    : QObject(parent)
{
    m_dialog = new Panel(this);
    m_dialog->setObjectName(QStringLiteral("mDialog"));
    m_dialog->setFixedSize(kPanelWidth, kPanelHeight);

    mMessage = new QLabel(m_dialog);
    mMessage->setObjectName(QStringLiteral("mMessage"));
    mMessage->setTextFormat(Qt::PlainText);
    mMessage->setWordWrap(true);
    mMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The text spans x 20 to 452 and y 16 to 76, which leaves 8 pixels above the buttons at y 84.
    mMessage->setGeometry(20, 16, kMessageDlgButtonRight - 20, kButtonTop - 24);

    mOK = new QPushButton(AlertText(QString::fromLatin1(kOkTitleKey)), m_dialog);
    mOK->setObjectName(QStringLiteral("mOK"));
    mOK->setDefault(true);
    mOK->setGeometry(kMessageDlgButtonRight - kButtonWidth, kButtonTop, kButtonWidth, kButtonHeight);
    connect(mOK, &QPushButton::clicked, this, &mfpMessageDlgDelegate::ok);

    mCancel = new QPushButton(AlertText(QString::fromLatin1(kCancelTitleKey)), m_dialog);
    mCancel->setObjectName(QStringLiteral("mCancel"));
    // With auto-default on, this button would answer Return while it has the focus; now Return
    // goes to mOK.
    mCancel->setAutoDefault(false);
    mCancel->setGeometry(kMessageDlgButtonRight - 2 * kButtonWidth, kButtonTop, kButtonWidth, kButtonHeight);
    connect(mCancel, &QPushButton::clicked, this, &mfpMessageDlgDelegate::cancel);

    awakeFromNib();
}

mfpMessageDlgDelegate::~mfpMessageDlgDelegate()
{
    // Neither panel has this object as its parent, so both are deleted here. mSheetPanel is null
    // if a window it hung on has already destroyed it, and deleting null does nothing.
    delete m_dialog;
    delete mSheetPanel.data();
}

mfpMessageDlgDelegate* mfpMessageDlgDelegate::sharedMessageDlg()
{
    return classSlot();
}

QDialog* mfpMessageDlgDelegate::mDialog() const
{
    return m_dialog;
}

void mfpMessageDlgDelegate::awakeFromNib()
{
    classSlot() = this;
    m_dialog->setWindowTitle(QString());
}

int mfpMessageDlgDelegate::mStart(QObject*, const QString& message, const QString& okTitle, const QString& cancelTitle,
    VetoFunc okFunc, VetoFunc cancelFunc)
{
    mMessage->setText(message);
    std::optional<int> okWidth;
    std::optional<int> cancelWidth;
    // Only a null title counts as not given; an empty one that is not null is still set. The size
    // hint is read after setText, since it depends on the new title.
    if (!okTitle.isNull()) {
        mOK->setText(okTitle);
        okWidth = mOK->sizeHint().width();
    }
    if (!cancelTitle.isNull()) {
        mCancel->setText(cancelTitle);
        cancelWidth = mCancel->sizeHint().width();
    }
    const MessageDlgButtons placed =
        LayoutMessageDlgButtons({mOK->geometry(), mCancel->geometry()}, okWidth, cancelWidth);
    mOK->setGeometry(placed.ok);
    mCancel->setGeometry(placed.cancel);

    mOkFunc = std::move(okFunc);
    mCancelFunc = std::move(cancelFunc);
    m_dialog->setWindowModality(Qt::ApplicationModal);
    const int answer = m_dialog->exec();
    m_dialog->hide();
    return answer;
}

void mfpMessageDlgDelegate::ok()
{
    // Without a veto function the button always ends the panel. On false done() is not called, so
    // exec() in mStart keeps running.
    if (!mOkFunc || mOkFunc())
        m_dialog->done(1);
}

void mfpMessageDlgDelegate::cancel()
{
    if (!mCancelFunc || mCancelFunc())
        m_dialog->done(0);
}

QDialog* mfpMessageDlgDelegate::sheetPanel(const QString& text)
{
    // Hung on other windows while it shows; rebuilt should one take it down.
    if (!mSheetPanel) {
        // The layout makes the label a child of the panel, so both die together. The raw pointer
        // mSheetText is valid only while mSheetPanel is not null, which is why they are built as a
        // pair.
        mSheetPanel = new QDialog;
        mSheetPanel->setObjectName(QStringLiteral("mSheetPanel"));
        mSheetText = new QLabel;
        mSheetText->setObjectName(QStringLiteral("mSheetText"));
        mSheetText->setTextFormat(Qt::PlainText);
        mSheetText->setWordWrap(true);
        mSheetText->setMinimumWidth(320);
        auto* layout = new QVBoxLayout(mSheetPanel);
        layout->addWidget(mSheetText);
    }
    if (!text.isNull())
        mSheetText->setText(text);
    return mSheetPanel;
}

} // namespace core
