/*
 * Runs the modal dialog in which the user types a custom scan size in millimetres or inches. A
 * start loads the scanner's limits and the initial rectangle, and the fields then hold text that
 * is filtered on every change and parsed only on OK or a change of unit. Exact sizes are kept in
 * both units beside the rounded text, so that switching units does not wear an unedited size down.
 * Rectangles and millimetre limits are in tenths of a millimetre, with height in bottom and width
 * in right. An out-of-range side is replaced by a limit and reported, and the dialog stays open.
 */
#include "scanning/ScanSizeDlog.h"

#include "core/alerts/Alerts.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/Titles.h"
#include "scanning/ScanSettingsDlogBase.h"
#include "scanning/ScannerSeam.h"

#include <QApplication>
#include <QLocale>
#include <cmath>

namespace scanning {

namespace {

constexpr double kMMPerInch = 25.4;
// Five characters are enough for entries such as 297.0 or 11.69; the point counts as one.
constexpr int kMaxEntryLength = 5;

double roundedTo(double value, double scale)
{
    return std::round(value * scale) / scale; // halves away from zero
}

// Whole tenths of a millimetre, exact for values typed with one decimal.
std::int16_t tenthsOf(double mm)
{
    // The small addend stops a product that lands just under a whole tenth from being floored one
    // too low. Anything finer is dropped: 8.27 inches is 210.058 mm and gives 2100.
    return static_cast<std::int16_t>(std::floor(mm * 10.0 + 1e-4));
}

// Takes a limit in tenths of the unit, so 2970 becomes 297.0 for millimetres.
QString limitText(float limit, int unit)
{
    return QString::asprintf(unit == mfpScanSizeDlogDelegate::Inches ? "%.2f" : "%.1f", limit / 10.0 + 0.001);
}

} // namespace

mfpScanSizeDlogDelegate::mfpScanSizeDlogDelegate(QObject* parent)
    : uikit::ModalDialog(parent)
{
    registerIn(core::gMFPGlobal.sharedScanSizeDlog);
    title.text = Text("IDS_SIZE1_MSG_1");
    okTitle.text = Text("IDS_SIZE1_MSG_7");
    cancelTitle.text = Text("IDS_SIZE1_MSG_8");
    mHeightTE_Title.text = Text("IDS_SIZE1_MSG_3");
    mWidthTE_Title.text = Text("IDS_SIZE1_MSG_2");
    mTaniPop_Title.text = Text("IDS_SIZE1_MSG_4");
    // The unit value doubles as the pop-up index, so the items must be added in the order of the
    // enumerators.
    mTaniPop.add(Text("IDS_SIZE1_MSG_5"), Millimetres);
    mTaniPop.add(Text("IDS_SIZE1_MSG_6"), Inches);
    mScanTaniPopValue = QLocale::system().measurementSystem() == QLocale::MetricSystem ? Millimetres : Inches;
    mTaniPop.selected = mScanTaniPopValue;
    mSetTextBoxToolTip();
    mResultR = platform::Rect {0, 0, 2970, 2100};
}

// The four float arguments are ignored; the limits come from the scanner for the current feeder
// mode at each start. Without an initial rectangle the previous result is offered again.
int mfpScanSizeDlogDelegate::mStartDlogR(
    QWidget* parent, int unitBase, const platform::Rect* initRect, float, float, float, float)
{
    m_parentWindow = parent;
    float minW = 0, minH = 0, maxW = 0, maxH = 0;
    DialogScanner().GetCustomMaxMinimum(core::gMFPGlobal.adfMode, &minW, &minH, &maxW, &maxH);
    mMiniWidthMM = minW;
    mMiniHeightMM = minH;
    mMaxWidthMM = maxW;
    mMaxHeightMM = maxH;
    // Still tenths, now of an inch: a limit of 2970 becomes about 116.93 and is shown as 11.69.
    mMiniWidthInch = minW / static_cast<float>(kMMPerInch);
    mMiniHeightInch = minH / static_cast<float>(kMMPerInch);
    mMaxWidthInch = maxW / static_cast<float>(kMMPerInch);
    mMaxHeightInch = maxH / static_cast<float>(kMMPerInch);

    mScanTaniPopValue = unitBase == Inches ? Inches : Millimetres;
    const platform::Rect init = initRect ? *initRect : mResultR;
    const double heightMM = init.bottom / 10.0;
    const double widthMM = init.right / 10.0;
    // The unrounded sizes have to be stored before any text is resolved, because resolveSide
    // compares inch entries with them.
    mLastSizeMM[Width] = widthMM;
    mLastSizeMM[Height] = heightMM;
    mLastSizeInch[Width] = widthMM / kMMPerInch;
    mLastSizeInch[Height] = heightMM / kMMPerInch;
    if (mScanTaniPopValue == Millimetres) {
        mSetTextValue(Height, heightMM + 0.01);
        mSetTextValue(Width, widthMM + 0.01);
    } else {
        mSetTextValue(Height, roundedTo(heightMM / kMMPerInch, 100) + 0.001);
        mSetTextValue(Width, roundedTo(widthMM / kMMPerInch, 100) + 0.001);
    }
    // Set before the dialog runs, so after Cancel the result is the rectangle it started with.
    mResultR = init;
    mSetTextBoxToolTip();
    mTaniPop.selected = mScanTaniPopValue;
    focusField.reset();
    const int answer = runModal();
    m_parentWindow = nullptr;
    return answer;
}

// Formats in the unit held by mScanTaniPopValue, so that must be set first. The text is also
// recorded as the last accepted one, which a rejected keystroke brings back.
void mfpScanSizeDlogDelegate::mSetTextValue(Field field, double value)
{
    const QString text = core::mfp_Util_FloatValue2StringForScanSize(static_cast<float>(value), mScanTaniPopValue);
    entry(field).text = text;
    lastText(field) = text;
}

void mfpScanSizeDlogDelegate::mSetTextBoxToolTip()
{
    const char* key = mScanTaniPopValue == Inches ? "IDS_SIZE1_MSG_12" : "IDS_SIZE1_MSG_11";
    const bool inch = mScanTaniPopValue == Inches;
    mWidthMiniMax.text = Text(key).arg(limitText(inch ? mMiniWidthInch : mMiniWidthMM, mScanTaniPopValue),
        limitText(inch ? mMaxWidthInch : mMaxWidthMM, mScanTaniPopValue));
    mHeightMiniMax.text = Text(key).arg(limitText(inch ? mMiniHeightInch : mMiniHeightMM, mScanTaniPopValue),
        limitText(inch ? mMaxHeightInch : mMaxHeightMM, mScanTaniPopValue));
}

// Accepts digits with at most one point; signs, spaces and commas fail. A lone point passes and is
// later read as 0.
bool mfpScanSizeDlogDelegate::mExe_CheckNumValue(const QString& text)
{
    if (text.isEmpty())
        return false;
    int points = 0;
    for (QChar c : text) {
        if (c == QLatin1Char('.')) {
            if (++points > 1)
                return false;
        } else if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

std::optional<double> mfpScanSizeDlogDelegate::mGetTextValue(const QString& text, int decimals)
{
    if (!mExe_CheckNumValue(text))
        return std::nullopt;
    QString cut = text;
    // Surplus decimals are cut, not rounded: 8.279 with two decimals is read as 8.27.
    if (const int point = cut.indexOf(QLatin1Char('.')); point >= 0)
        cut.truncate(point + 1 + decimals);
    bool ok = false;
    // The C locale matches the point that the check above demands, whatever the system's decimal
    // separator is.
    const double value = QLocale::c().toDouble(cut.endsWith(QLatin1Char('.')) ? cut + QLatin1Char('0') : cut, &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

void mfpScanSizeDlogDelegate::controlTextDidChange(Field field, const QString& text)
{
    // An empty field is let through so that the user can clear it and retype; it is refused only
    // when the value is resolved.
    if (text.size() > kMaxEntryLength || (!text.isEmpty() && !mExe_CheckNumValue(text))) {
        entry(field).text = lastText(field);
        QApplication::beep();
        changed();
        return;
    }
    entry(field).text = text;
    lastText(field) = text;
}

// Reads one side, checks it against the limits of the unit and answers it in millimetres. On
// failure resultMM is left untouched.
bool mfpScanSizeDlogDelegate::resolveSide(Field field, int unit, double& resultMM)
{
    const bool inch = unit == Inches;
    const float minimum =
        field == Width ? (inch ? mMiniWidthInch : mMiniWidthMM) : (inch ? mMiniHeightInch : mMiniHeightMM);
    const float maximum =
        field == Width ? (inch ? mMaxWidthInch : mMaxWidthMM) : (inch ? mMaxHeightInch : mMaxHeightMM);
    std::optional<double> value = mGetTextValue(entry(field).text, inch ? 2 : 1);
    // A width of 210 mm is 8.2677 inches but shows as 8.27. Reading the text back would give
    // 210.058 mm, so an entry that matches at two decimals takes the exact size instead.
    if (value && inch && std::llround(*value * 100) == std::llround(mLastSizeInch[field] * 100))
        value = mLastSizeInch[field]; // the displayed value of the exact size
    // Limits are in tenths; compared with a margin so that a displayed limit is accepted.
    const bool inRange = value && *value * 10 >= minimum - 1e-3 && *value * 10 <= maximum + 1e-3;
    if (!inRange) {
        // An empty or unreadable entry counts as too small and gets the minimum.
        const bool below = !value || *value * 10 < minimum;
        const double bound = (below ? minimum : maximum) / 10.0 + (inch ? 0.001 : 0.01);
        // mSetTextValue formats by the member, so it is switched to the unit asked for and put
        // back afterwards.
        const int savedUnit = mScanTaniPopValue;
        mScanTaniPopValue = unit;
        mSetTextValue(field, bound);
        mScanTaniPopValue = savedUnit;
        const QString message = Text("IDS_ERROR8_MSG_4").arg(limitText(minimum, unit), limitText(maximum, unit));
        changed();
        core::mfp_Alert_StdOkAlert_NSStr(2, message, {}, window(), m_parentWindow);
        focusField = field;
        return false;
    }
    if (inch) {
        mLastSizeInch[field] = *value;
        mLastSizeMM[field] = *value * kMMPerInch;
        resultMM = *value * kMMPerInch;
    } else {
        // mLastSizeMM is deliberately not updated here, since mAct_TanniPop still has to compare
        // it with the typed value.
        resultMM = *value;
    }
    return true;
}

bool mfpScanSizeDlogDelegate::mResolvDialogValue(int unit, double& resultH, double& resultW)
{
    // Both sides are resolved before the results are combined, so two bad entries are both
    // corrected and reported; the focus then ends on the height.
    const bool width = resolveSide(Width, unit, resultW);
    const bool height = resolveSide(Height, unit, resultH);
    return width && height;
}

void mfpScanSizeDlogDelegate::ok()
{
    double height = 0, width = 0;
    if (!mResolvDialogValue(mScanTaniPopValue, height, width))
        return;
    const platform::Rect result {0, 0, tenthsOf(height), tenthsOf(width)};
    // A refusal by the optional check keeps the dialog open and leaves mResultR as it was.
    if (m_correctionCheck && !m_correctionCheck(result))
        return;
    mResultR = result;
    endModal(1);
}

void mfpScanSizeDlogDelegate::cancel()
{
    endModal(0);
}

void mfpScanSizeDlogDelegate::mAct_TanniPop(int index)
{
    if (index != Millimetres && index != Inches)
        return;
    if (index == mScanTaniPopValue) {
        mTaniPop.selected = mScanTaniPopValue;
        return;
    }
    double height = 0, width = 0;
    // The entries must be valid in the old unit before they can be converted; otherwise the pop-up
    // goes back to that unit.
    if (!mResolvDialogValue(mScanTaniPopValue, height, width)) {
        mTaniPop.selected = mScanTaniPopValue;
        return;
    }
    if (mScanTaniPopValue == Millimetres) {
        // An unedited side keeps its exact size; an edited one takes the typed value.
        if (std::llround(mLastSizeMM[Width] * 10) != std::llround(width * 10))
            mLastSizeMM[Width] = width;
        if (std::llround(mLastSizeMM[Height] * 10) != std::llround(height * 10))
            mLastSizeMM[Height] = height;
        mLastSizeInch[Width] = mLastSizeMM[Width] / kMMPerInch;
        mLastSizeInch[Height] = mLastSizeMM[Height] / kMMPerInch;
        // The unit changes before the texts are written, because their format depends on it.
        mScanTaniPopValue = Inches;
        mSetTextValue(Width, roundedTo(mLastSizeInch[Width], 100) + 0.001);
        mSetTextValue(Height, roundedTo(mLastSizeInch[Height], 100) + 0.001);
    } else {
        // resolveSide has already stored the exact millimetres for both sides, so only the text is
        // rounded. 8.27 inches typed over another size shows as 210.1 but stays 210.058, and
        // returns to 8.27 if left unedited.
        mScanTaniPopValue = Millimetres;
        mSetTextValue(Width, roundedTo(width, 10) + 0.01);
        mSetTextValue(Height, roundedTo(height, 10) + 0.01);
    }
    mTaniPop.selected = mScanTaniPopValue;
    mSetTextBoxToolTip();
    changed();
}

} // namespace scanning
