#include "records/frmDataEntry.h"

#include "data/DateText.h"
#include "platform/AccessibleNames.h"
#include "platform/Controls.h"
#include "platform/Navigator.h"
#include "platform/Paths.h"
#include "platform/Twips.h"
#include "platform/Ui.h"
#include "platform/Vb.h"
#include "platform/RecordNavigator.h"
#include "records/RecordSet.h"
#include "shared/Global.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHash>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRegularExpressionValidator>
#include <QSet>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>

#include <algorithm>

namespace {

const QString kEdit = QStringLiteral("&Edit");
const QString kSave = QStringLiteral("&Save");
const QString kPencil = QStringLiteral("pencil09.ico");
const QString kDisk = QStringLiteral("disk06.ico");
const QString kGiveUpHint = QStringLiteral("To give up these entries, press Restore.");

// A person as the messages name them: first and last name, the last name
// alone, or "This Person" when both are empty.
QString personName(const QString& first, const QString& last)
{
    if (!first.isEmpty())
        return first + QLatin1Char(' ') + last;
    return last.isEmpty() ? QStringLiteral("This Person") : last;
}

// The entries another copy of the program changed, as a message lists
// them: a long list cut after five.
QString entryList(const QStringList& changed)
{
    constexpr int kNamed = 5;
    QString entries = changed.mid(0, kNamed).join(QStringLiteral(", "));
    if (changed.size() > kNamed)
        entries += QStringLiteral(" and %1 other entries").arg(changed.size() - kNamed);
    return entries;
}

// What Delete tells when the person's stored row changed after the window
// read it.
QString changedMeanwhileText(const QString& name, const QStringList& changed)
{
    return QStringLiteral("%1 was not deleted: another copy of the program, or another program, changed this person "
                          "meanwhile (%2).\n\nThe window now shows the person as stored. To delete them as they are "
                          "now, press Delete again.")
        .arg(name, entryList(changed));
}

// What Save tells when entries the user changed were changed in the file
// after the window read them.
QString notSavedText(const QString& name, const QStringList& changed)
{
    return QStringLiteral("%1 was not saved: another copy of the program, or another program, changed these entries "
                          "meanwhile: %2.\n\nWhat you typed is still shown; press Save again to store it over theirs, "
                          "or Restore to see theirs.")
        .arg(name, entryList(changed));
}

// What Edit tells about a person another copy of the program deleted or
// moved away since the window read them (`why` in the data layer's words).
QString goneText(const QString& name, const QString& why)
{
    return QStringLiteral("%1 can't be edited.\n\n%2\n\nThe window now shows the group as it is stored.")
        .arg(name, why);
}

QHash<QString, frmDataEntry::Handler>& handlers()
{
    static QHash<QString, frmDataEntry::Handler> h;
    return h;
}

QRect at(double left, double top, double width, double height)
{
    return Twips::rect(left, top, width, height);
}

QLabel* label(QWidget* parent, const char* name, const QString& text, QRect r,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(r);
    l->setAlignment(align);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLineEdit* box(QWidget* parent, const QString& name, QRect r)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setGeometry(r);
    return b;
}

// Typing is held to the box's characters; what code writes is kept as it is.
void allow(QLineEdit* b, const QString& pattern)
{
    b->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), b));
}

// A letter box: what the user types becomes a capital as it is typed (the
// type rules and tables read capitals only). Values the window puts in
// stay as they are.
void capitalsAsTyped(QLineEdit* b)
{
    QObject::connect(b, &QLineEdit::textEdited, b, [b](const QString& text) {
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        const int cursor = b->cursorPosition();
        b->setText(upper);
        b->setCursorPosition(cursor);
    });
}

// The window's pictures, read once per program run.
QIcon picture(const QString& file)
{
    static QHash<QString, QIcon> read;
    const QString path = Paths::inProgramFolder(file);
    const auto it = read.constFind(path);
    if (it != read.cend())
        return *it;
    // A picture that can't be loaded stays null (and is not tried again).
    QIcon icon;
    if (QFileInfo(path).isFile()) {
        // Every size the file holds, read by the file's own format only.
        QImageReader reader(path, QFileInfo(path).suffix().toLower().toLatin1());
        do {
            const QImage image = reader.read();
            if (!image.isNull())
                icon.addPixmap(QPixmap::fromImage(image));
        } while (reader.jumpToNextImage());
    }
    read.insert(path, icon);
    return icon;
}

// The user left the box for another box or button of the window (not for a
// message box, a menu or another application).
bool leftForAnotherControl(QEvent* e)
{
    if (e->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && r != Qt::MenuBarFocusReason;
}

// A picture button; without a picture its caption wraps onto a second line
// when it is too wide for the button ("Sa&ve and Add").
class WrapButton : public QToolButton {
public:
    using QToolButton::QToolButton;

    // Without a picture the caption wraps at blanks: the widest word with a
    // blank's room on either side, and as many lines as the width makes.
    QSize sizeHint() const override
    {
        if (!icon().isNull())
            return QToolButton::sizeHint();
        const QFontMetrics fm = fontMetrics();
        int widest = 0;
        for (const QString& word : QString(text()).remove(QLatin1Char('&')).split(QLatin1Char(' ')))
            widest = std::max(widest, fm.horizontalAdvance(word));
        const int width = widest + 2 * fm.horizontalAdvance(QLatin1Char(' ')) + 2 * kInset;
        return {width, heightForWidth(width)};
    }
    bool hasHeightForWidth() const override { return icon().isNull(); }
    int heightForWidth(int width) const override
    {
        const QRect room(0, 0, std::max(1, width - 2 * kInset), 10000);
        return fontMetrics().boundingRect(room, kTextFlags, text()).height() + 2 * kInset;
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        if (!icon().isNull()) {
            QToolButton::paintEvent(e);
            return;
        }
        QStylePainter p(this);
        QStyleOptionToolButton opt;
        initStyleOption(&opt);
        opt.text.clear();
        p.drawComplexControl(QStyle::CC_ToolButton, opt);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        p.drawText(rect().adjusted(kInset, kInset, -kInset, -kInset), kTextFlags, text());
    }

private:
    static constexpr int kInset = 2;
    static constexpr int kTextFlags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
};

class FocusWatch : public QObject {
public:
    FocusWatch(QObject* parent, std::function<void()> onLeave)
        : QObject(parent), m_onLeave(std::move(onLeave))
    {
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (leftForAnotherControl(e))
            m_onLeave();
        return false;
    }

private:
    std::function<void()> m_onLeave;
};

// A date box works as the mask it shows: the digits typed fill month, day
// and year, the slashes stand in their places (a slash typed early moves
// on to the next part), and an empty box takes its first digit at the
// start wherever it was clicked. A stored date the mask can't hold (text
// that is no date) is shown as it stands, without the mask, until the box
// is emptied or shows a whole date again.
class DateMask : public QObject {
public:
    explicit DateMask(QLineEdit* box)
        : QObject(box)
        , m_box(box)
    {
        setMasked(true);
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this](const QString& text) {
            static const QRegularExpression whole(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"));
            if (!m_putting && !masked() && (text.isEmpty() || whole.match(text).hasMatch()))
                setMasked(true);
        });
    }

    // Puts `text` into a date box: into the mask when it fits it.
    static void put(QLineEdit* box, const QString& text)
    {
        static const QRegularExpression fits(QStringLiteral("^\\d{0,2}/\\d{0,2}/\\d{0,4}$"));
        DateMask* m = nullptr;
        const QObjectList children = box->children();
        for (QObject* c : children)
            if (auto* d = dynamic_cast<DateMask*>(c))
                m = d;
        if (!m) {
            box->setText(text);
            return;
        }
        m->m_putting = true;
        m->setMasked(text.isEmpty() || fits.match(text).hasMatch());
        box->setText(text);
        m->m_putting = false;
    }

    bool eventFilter(QObject*, QEvent* e) override
    {
        if ((e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::FocusIn) && masked()
            && BoxValues::isBlankDate(m_box->text()) && !m_box->hasSelectedText())
            m_box->setCursorPosition(0);
        return false;
    }

private:
    bool masked() const { return !m_box->inputMask().isEmpty(); }
    void setMasked(bool on)
    {
        if (on != masked())
            m_box->setInputMask(on ? QStringLiteral("00/00/0000;_") : QString());
    }

    QLineEdit* m_box;
    bool m_putting = false;
};

// While a panel is open over boxes of its frame, the boxes it covers take
// no focus and no keys (a figure typed there would change a value no one
// sees); they are as they were again when the panel closes.
class CoveredWhileShown : public QObject {
public:
    explicit CoveredWhileShown(QWidget* panel)
        : QObject(panel)
        , m_panel(panel)
    {
        panel->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            cover();
        else if (e->type() == QEvent::Hide)
            uncover();
        return false;
    }

private:
    void cover()
    {
        uncover();
        for (QObject* o : m_panel->parentWidget()->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && w != m_panel && !w->isWindow() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
                && m_panel->geometry().intersects(w->geometry())) {
                w->setEnabled(false);
                m_covered << w;
            }
        }
    }
    void uncover()
    {
        for (QWidget* w : std::as_const(m_covered))
            w->setEnabled(true);
        m_covered.clear();
    }

    QWidget* m_panel;
    QList<QWidget*> m_covered;
};

} // namespace

void frmDataEntry::setHandler(const QString& control, Handler handler)
{
    if (handler)
        handlers().insert(control, std::move(handler));
    else
        handlers().remove(control);
}

frmDataEntry::frmDataEntry()
    : Form(QStringLiteral("frmDataEntry"))
{
    datMBTI = new RecordSet(this);
    datMBTI->setObjectName(QStringLiteral("datMBTI"));
    buildWindow();
    connect(datMBTI, &RecordSet::rowLoaded, this, [this] { showRow(); });
    connect(datMBTI, &RecordSet::valueChanged, this, [this](const QString& c) { showColumn(c); });
    // The part that owns the Form M frame fills it.
    runHandler(QStringLiteral("fraScoringM"));
}

frmDataEntry::~frmDataEntry() = default;

void frmDataEntry::buildWindow()
{
    setWindowTitle(QStringLiteral("Data Entry and Editing"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setDesignSize(8730, 5850);
    setFixedSize(size());
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    using K = BoxValues::Kind;

    // The plain frame holding the top band and the person frame. It was
    // drawn 210 twips above the window, its top edge and the band's out of
    // sight; it starts at the window's top instead, with what it holds 210
    // higher in it, so that everything inside stands where it was drawn.
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(at(0, 0, 8655, 4245));

    fraCompanyGroup = new QFrame(Frame1);
    fraCompanyGroup->setObjectName(QStringLiteral("fraCompanyGroup"));
    fraCompanyGroup->setFrameShape(QFrame::StyledPanel);
    fraCompanyGroup->setGeometry(at(0, 0, 6630, 450));
    // Right-aligned: grown to the left, as wide as "Company:" needs.
    lblCompany = label(fraCompanyGroup, "lblCompany", QStringLiteral("Company:"), at(80, 60, 840, 285),
                       Qt::AlignRight | Qt::AlignVCenter);
    txtCompanyName = box(fraCompanyGroup, QStringLiteral("txtCompanyName"), at(1000, 60, 2310, 285));
    lblGroup = label(fraCompanyGroup, "lblGroup", QStringLiteral("Group:"), at(3400, 60, 645, 285));
    txtGroupName = box(fraCompanyGroup, QStringLiteral("txtGroupName"), at(4030, 60, 2520, 285));
    lblCount = label(Frame1, "lblCount", QStringLiteral("Group Size"), at(6720, 150, 1335, 285), Qt::AlignCenter);

    fraIndividualScores = new QGroupBox(QStringLiteral("Individual's Data:"), Frame1);
    fraIndividualScores->setObjectName(QStringLiteral("fraIndividualScores"));
    fraIndividualScores->setGeometry(at(0, 390, 8595, 3855));
    fraIndividualScores->setStyleSheet(QStringLiteral("QGroupBox#fraIndividualScores { font-weight: bold; }"));
    // A screen reader says the frame's title before every box in it.
    fraIndividualScores->setAccessibleName(AccessibleNames::words(fraIndividualScores->title()));
    QWidget* ind = fraIndividualScores;

    chkFormM = label(ind, "chkFormM", QStringLiteral("Form G/M/C"), at(6600, 480, 1695, 345), Qt::AlignCenter);
    {
        QFont f = chkFormM->font();
        f.setPointSizeF(13.5);
        f.setBold(true);
        chkFormM->setFont(f);
        QPalette p = chkFormM->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 128));
        chkFormM->setPalette(p);
    }

    // Names and gender.
    lblNames = label(ind, "lblNames", QStringLiteral("First and Last Names:*"), at(840, 360, 2085, 240));
    txtTitle = box(ind, QStringLiteral("txtTitle"), at(200, 630, 375, 285));
    txtTitle->hide();
    txtFirstName = box(ind, QStringLiteral("txtFirstName"), at(600, 630, 1230, 285));
    txtLastName = box(ind, QStringLiteral("txtLastName"), at(1860, 630, 1455, 285));
    txtSuffix = box(ind, QStringLiteral("txtSuffix"), at(3345, 630, 495, 285));
    txtSuffix->hide();
    lblGender = label(ind, "lblGender", QStringLiteral("Gender:*"), at(480, 1000, 810, 240),
                      Qt::AlignRight | Qt::AlignVCenter);
    txtGender = box(ind, QStringLiteral("txtGender"), at(1320, 1000, 465, 285));
    allow(txtGender, QStringLiteral("[mMfF]?"));

    // The scale grid.
    Label2[0] = label(ind, "Label2(0)", QStringLiteral("Scale*"), at(960, 1440, 705, 240), Qt::AlignCenter);
    // Centred over its column: grown on both sides.
    Label2[2] = label(ind, "Label2(2)", QStringLiteral("Score*"), at(1680, 1440, 615, 240), Qt::AlignCenter);
    Label2[1] = label(ind, "Label2(1)", QStringLiteral("Incons."), at(2370, 1440, 600, 240), Qt::AlignCenter);
    const char* scaleNames[4] = {"E/I", "S/N", "T/F", "J/P"};
    const double rows[4] = {1755, 2160, 2565, 2970};
    QLineEdit** letters[4] = {&txtEI, &txtSN, &txtTF, &txtJP};
    QLineEdit** scores[4] = {&txtEIScore, &txtSNScore, &txtTFScore, &txtJPScore};
    QLineEdit** discreps[4] = {&txtEIDiscrep, &txtSNDiscrep, &txtTFDiscrep, &txtJPDiscrep};
    const char* letterChars[4] = {"[EeIi]?", "[sSnN]?", "[tTfF]?", "[jJpP]?"};
    const QString scaleCols[4] = {QStringLiteral("EI"), QStringLiteral("SN"), QStringLiteral("TF"),
                                  QStringLiteral("JP")};
    for (int i = 0; i < 4; ++i) {
        lblScale[i] = label(ind, "lblScale", QString::fromLatin1(scaleNames[i]), at(720, rows[i], 360, 330));
        lblScale[i]->setObjectName(QStringLiteral("lblScale(%1)").arg(i));
        *letters[i] = box(ind, QStringLiteral("txt") + scaleCols[i], at(1080, rows[i], 465, 330));
        *scores[i] = box(ind, QStringLiteral("txt%1Score").arg(scaleCols[i]), at(1755, rows[i], 465, 330));
        *discreps[i] = box(ind, QStringLiteral("txt%1Discrep").arg(scaleCols[i]), at(2415, rows[i], 465, 330));
        allow(*letters[i], QString::fromLatin1(letterChars[i]));
        capitalsAsTyped(*letters[i]);
        allow(*scores[i], QStringLiteral("\\d{0,3}"));
        allow(*discreps[i], QStringLiteral("\\d{0,3}"));
        (*letters[i])->setAlignment(Qt::AlignCenter);
        (*scores[i])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        (*discreps[i])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    // Right column.
    auto rightRow = [ind](QLabel*& l, const char* lname, const QString& caption, QLineEdit*& b, const char* bname,
                          double top, double width, double height) {
        l = label(ind, lname, caption, at(3135, top, 1800, height), Qt::AlignRight | Qt::AlignVCenter);
        b = box(ind, QString::fromLatin1(bname), at(5040, top, width, height));
    };
    rightRow(lblTakeDate, "lblTakeDate", QStringLiteral(" Date Taken:"), txtTakeDate, "txtTakeDate", 600, 1095, 285);
    rightRow(lblBirthDate, "lblBirthDate", QStringLiteral("Birth Date:"), txtBirthDate, "txtBirthDate", 960, 1095,
             255);
    rightRow(lblRace, "lblRace", QStringLiteral(" Race/Ethnicity:"), txtRace, "txtRace", 1320, 1995, 285);
    rightRow(lblEducation, "lblEducation", QStringLiteral("Education:"), txtEducation, "txtEducation", 2040, 1995,
             285);
    rightRow(lblPosition, "lblPosition", QStringLiteral(" Position:"), txtPosition, "txtPosition", 2760, 1995, 315);
    rightRow(lblNotes, "lblNotes", QStringLiteral("Notes:"), txtNotes, "txtNotes", 3480, 3500, 285);
    lblNotes->setGeometry(at(3135, 3480, 1800, 285));
    for (QLineEdit* d : {txtTakeDate, txtBirthDate})
        new DateMask(d);
    lblRequired = label(ind, "lblRequired", QStringLiteral("*Required Fields"), at(480, 3480, 1500, 240));

    // Hidden controls of the person frame.
    chkCPP = new QCheckBox(QStringLiteral("CPP Scoring"), ind);
    chkCPP->setObjectName(QStringLiteral("chkCPP"));
    chkCPP->setGeometry(at(6000, 120, 1215, 255));
    chkCPP->hide();
    txtFormM = box(ind, QStringLiteral("txtFormM"), at(7320, 120, 375, 285));
    txtFormM->setText(QStringLiteral("Text2"));
    txtFormM->hide();
    txtNumber = box(ind, QStringLiteral("txtNumber"), at(8160, 120, 375, 285));
    txtNumber->hide();

    // The raw-points panel over the scale grid.
    fraRawPoints = new QGroupBox(QStringLiteral("Raw Points"), ind);
    fraRawPoints->setObjectName(QStringLiteral("fraRawPoints"));
    fraRawPoints->setGeometry(at(360, 1320, 2655, 2055));
    fraRawPoints->setStyleSheet(QStringLiteral("QGroupBox#fraRawPoints { font-weight: normal; }"));
    // Named by its own title, not by the frame it stands in.
    fraRawPoints->setAccessibleName(AccessibleNames::words(fraRawPoints->title()));
    fraRawPoints->setAutoFillBackground(true);
    Label21 = label(fraRawPoints, "Label21", QStringLiteral("Score  WP"), at(240, 240, 975, 240));
    Label22 = label(fraRawPoints, "Label22", QStringLiteral("Score  WP"), at(1440, 240, 975, 240));
    {
        auto* line = new QFrame(fraRawPoints);
        line->setObjectName(QStringLiteral("Line1"));
        line->setFrameShape(QFrame::VLine);
        line->setGeometry(at(1215, 480, 60, 1320));
    }
    const double rawTops[4] = {480, 840, 1200, 1560};
    QLineEdit** raw[8] = {&txtERaw, &txtIRaw, &txtSRaw, &txtNRaw, &txtTRaw, &txtFRaw, &txtJRaw, &txtPRaw};
    QLineEdit** rawWp[8] = {&txtERawDiscrep, &txtIRawDiscrep, &txtSRawDiscrep, &txtNRawDiscrep,
                            &txtTRawDiscrep, &txtFRawDiscrep, &txtJRawDiscrep, &txtPRawDiscrep};
    const QString poles = QStringLiteral("EISNTFJP");
    for (int p = 0; p < 8; ++p) {
        const int scale = p / 2;
        const bool second = p % 2 == 1;
        const double left = second ? 1560 : 360;
        label(fraRawPoints, "lblPole", poles.mid(p, 1), at(second ? 1320 : 120, rawTops[scale], 240, 255))
            ->setObjectName(QStringLiteral("lblPole(%1)").arg(p));
        *raw[p] = box(fraRawPoints, QStringLiteral("txt%1Raw").arg(poles.at(p)), at(left, rawTops[scale], 375, 255));
        *rawWp[p] = box(fraRawPoints, QStringLiteral("txt%1RawDiscrep").arg(poles.at(p)),
                        at(left + 440, rawTops[scale], 375, 255));
        allow(*raw[p], QStringLiteral("\\d{0,3}"));
        allow(*rawWp[p], QStringLiteral("\\d{0,3}"));
    }
    fraRawPoints->hide();
    new CoveredWhileShown(fraRawPoints);

    cmdImportCPP = new QToolButton(ind);
    cmdImportCPP->setObjectName(QStringLiteral("cmdImportCPP"));
    cmdImportCPP->setText(QStringLiteral("Download From CPP"));
    cmdImportCPP->setGeometry(at(7320, 1320, 1095, 1695));
    cmdImportCPP->hide();

    // Hidden bound boxes of the points and of items 97 to 126.
    for (int i = 0; i < 16; ++i) {
        const bool wp = i >= 8;
        const int pole = i % 8;
        const double left = wp ? (pole % 2 ? 6900 : 6540) : (pole % 2 ? 6255 : 5925);
        const double top = (wp ? 4515 : 4530) + 300.0 * (pole / 2);
        Text1[i] = box(this, QStringLiteral("Text1(%1)").arg(i), at(left, top, 300, 285));
        Text1[i]->setText(QStringLiteral("Text1"));
        Text1[i]->hide();
    }
    for (int i = 0; i < 30; ++i) {
        txtQ[i] = box(this, QStringLiteral("txtQ(%1)").arg(97 + i), at(0, 4500 + 10.0 * i, 300, 285));
        txtQ[i]->setText(QStringLiteral("Text3"));
        txtQ[i]->hide();
    }
    Label12 = label(this, "Label12", QStringLiteral("Word Pr. Scores"), at(7260, 4260, 1200, 240));
    Label12->hide();
    for (int i = 0; i < 8; ++i) {
        txtDiscrep[i] = box(this, QStringLiteral("txtDiscrep(%1)").arg(i),
                            at(i % 2 ? 7620 : 7260, 4515 + 300.0 * (i / 2), 345, 285));
        txtDiscrep[i]->setReadOnly(true);
        txtDiscrep[i]->hide();
    }
    fraScoringM = new QGroupBox(QStringLiteral("Scoring: Form M"), this);
    fraScoringM->setObjectName(QStringLiteral("fraScoringM"));
    fraScoringM->setGeometry(at(1800, 0, 4335, 4095));
    fraScoringM->hide();

    // The navigator.
    SSDBData1 = new RecordNavigator(this);
    SSDBData1->setObjectName(QStringLiteral("SSDBData1"));
    SSDBData1->setGeometry(at(1080, 4440, 4755, 390));
    connect(SSDBData1, &RecordNavigator::moveRequested, this, [this](int m) { navigatorMove(m); });

    // The row of picture buttons.
    QFont buttonFont = font();
    buttonFont.setPointSizeF(7);
    auto button = [this, buttonFont](const char* name, const QString& caption, double left, double top, double width,
                                     double height) {
        auto* b = new WrapButton(this);
        b->setFont(buttonFont);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setIconSize(QSize(28, 28));
        b->setGeometry(at(left, top, width, height));
        // A click takes the focus, so the box left behind gets its leave rule
        // before the click runs.
        b->setFocusPolicy(Qt::StrongFocus);
        return b;
    };
    cmdScoring = button("cmdScoring", QStringLiteral("Sc&oring"), 615, 4875, 645, 870);
    cmdScoring->hide();
    // The row of buttons from its drawn left end, each as wide as
    // "Restore" needs (drawn 645 wide).
    constexpr double rowButton = 735;
    cmdRaw = button("cmdRaw", QStringLiteral("Ra&w"), 1260, 4875, rowButton, 870);
    cmdSaveAdd = button("cmdSaveAdd", QStringLiteral("Sa&ve and Add"), 1260 + rowButton, 4875, rowButton, 870);
    SSCommand1 = button("SSCommand1", QStringLiteral("&Add"), 1260 + 2 * rowButton, 4875, rowButton, 870);
    cmdEdit = button("cmdEdit", kEdit, 1260 + 3 * rowButton, 4875, rowButton, 870);
    SSCommand4 = button("SSCommand4", QStringLiteral("&Delete"), 1260 + 4 * rowButton, 4875, rowButton, 870);
    SSCommand3 = button("SSCommand3", QStringLiteral("&Restore"), 1260 + 5 * rowButton, 4875, rowButton, 870);
    SSCommand2 = button("SSCommand2", QStringLiteral("E&xit"), 1260 + 6 * rowButton, 4875, rowButton, 870);
    SSCommand5 = button("SSCommand5", QStringLiteral("S&can"), 8040, 4875, 645, 855);
    SSCommand5->hide();
    cmdScoreRaw = button("cmdScoreRaw", QStringLiteral("&Score"), 1920, 5400, 645, 375);
    cmdScoreRaw->hide();
    SSCommand6 = button("SSCommand6", QStringLiteral("Sa&ve/Add"), 7080, 600, 885, 870);
    SSCommand6->hide();
    // Tab goes from the raw-points panel's boxes to Raw and on to Score,
    // which stands beside it while the panel is open.
    {
        QList<QWidget*> order;
        for (int p = 0; p < 8; ++p)
            order << *raw[p] << *rawWp[p];
        order << cmdRaw << cmdScoreRaw;
        for (qsizetype i = 1; i < order.size(); ++i)
            setTabOrder(order[i - 1], order[i]);
    }

    cmdRaw->setIcon(Controls::standardPicture(this, QStyle::SP_FileDialogDetailedView));
    SSCommand1->setIcon(Controls::standardPicture(this, QStyle::SP_FileIcon));
    SSCommand4->setIcon(Controls::standardPicture(this, QStyle::SP_TrashIcon));
    SSCommand3->setIcon(Controls::standardPicture(this, QStyle::SP_BrowserReload));
    SSCommand2->setIcon(Controls::standardPicture(this, QStyle::SP_DialogCloseButton));
    SSCommand5->setIcon(Controls::standardPicture(this, QStyle::SP_DriveHDIcon));
    cmdScoring->setIcon(Controls::standardPicture(this, QStyle::SP_FileDialogContentsView));
    setEditPicture(kEdit, kPencil);

    // Bindings: each box shows one column of the row.
    bind(txtTitle, QStringLiteral("Field6"), K::Text);
    bind(txtFirstName, QStringLiteral("FIRST_NAME"), K::Text);
    bind(txtLastName, QStringLiteral("LAST_NAME"), K::Text);
    bind(txtSuffix, QStringLiteral("Field7"), K::Text);
    // Left, the box shows its letter in capitals (txtGender_LostFocus).
    bind(txtGender, QStringLiteral("GENDER"), K::Capitals);
    for (int i = 0; i < 4; ++i) {
        bind(*letters[i], scaleCols[i], K::Text);
        bind(*scores[i], scaleCols[i] + QStringLiteral("SCORE"), K::Number);
        bind(*discreps[i], scaleCols[i] + QStringLiteral("DISCREP"), K::Number);
    }
    bind(txtTakeDate, QStringLiteral("TAKE_DATE"), K::Date);
    bind(txtBirthDate, QStringLiteral("BIRTH_DATE"), K::Date);
    bind(txtRace, QStringLiteral("RACE"), K::Text);
    bind(txtEducation, QStringLiteral("EDUCATION"), K::Text);
    bind(txtPosition, QStringLiteral("POSITION"), K::Text);
    bind(txtNotes, QStringLiteral("NOTES"), K::Text);
    bind(txtFormM, QStringLiteral("Form"), K::Text);
    for (int p = 0; p < 8; ++p) {
        const QString col = poles.mid(p, 1) + QStringLiteral("Raw");
        bind(*raw[p], col, K::Number);
        bind(Text1[p], col, K::Number);
        bind(*rawWp[p], col + QStringLiteral("Discrep"), K::Number);
        bind(Text1[8 + p], col + QStringLiteral("Discrep"), K::Number);
    }
    for (int i = 0; i < 30; ++i)
        bind(txtQ[i], QStringLiteral("Q%1").arg(97 + i), K::Text);

    // Field events.
    connect(txtGender, &QLineEdit::textChanged, this, [this] { txtGender_Change(); });
    txtGender->installEventFilter(new FocusWatch(txtGender, [this] { txtGender_LostFocus(); }));
    auto dateCheck = [this](QLineEdit* b, void (frmDataEntry::*bad)()) {
        auto check = [this, b, bad] {
            if (b->isReadOnly() || BoxValues::isBlankDate(b->text()) || DateText::read(b->text()).isValid())
                return;
            (this->*bad)();
        };
        b->installEventFilter(new FocusWatch(b, check));
        connect(b, &QLineEdit::returnPressed, this, check);
    };
    dateCheck(txtTakeDate, &frmDataEntry::txtTakeDate_InvalidDate);
    dateCheck(txtBirthDate, &frmDataEntry::txtBirthDate_InvalidDate);

    // What a screen reader says for each box: the label beside it; a box of
    // the scale grid or of the raw-points panel by its row and its column.
    using AccessibleNames::inGrid;
    using AccessibleNames::labelledBy;
    labelledBy(txtCompanyName, lblCompany);
    labelledBy(txtGroupName, lblGroup);
    // One label stands over the two name boxes.
    txtFirstName->setAccessibleName(QStringLiteral("First name"));
    txtLastName->setAccessibleName(QStringLiteral("Last name"));
    labelledBy(txtGender, lblGender);
    for (int i = 0; i < 4; ++i) {
        (*letters[i])->setAccessibleName(inGrid(lblScale[i]->text(), Label2[0]->text()));
        (*scores[i])->setAccessibleName(inGrid(lblScale[i]->text(), Label2[2]->text()));
        (*discreps[i])->setAccessibleName(inGrid(lblScale[i]->text(), QStringLiteral("inconsistency")));
    }
    labelledBy(txtTakeDate, lblTakeDate);
    labelledBy(txtBirthDate, lblBirthDate);
    labelledBy(txtRace, lblRace);
    labelledBy(txtEducation, lblEducation);
    labelledBy(txtPosition, lblPosition);
    labelledBy(txtNotes, lblNotes);
    // Never shown, with nothing beside them: by what they hold (rather than
    // by the caption of the frame they stand in).
    txtTitle->setAccessibleName(QStringLiteral("Title"));
    txtSuffix->setAccessibleName(QStringLiteral("Suffix"));
    txtFormM->setAccessibleName(QStringLiteral("Form"));
    txtNumber->setAccessibleName(QStringLiteral("Batch count"));
    // The panel's two columns are headed "Score" and "WP" in one label.
    for (int p = 0; p < 8; ++p) {
        (*raw[p])->setAccessibleName(inGrid(poles.mid(p, 1), QStringLiteral("raw points")));
        (*rawWp[p])->setAccessibleName(inGrid(poles.mid(p, 1), QStringLiteral("word-pair points")));
    }

    // The messages name a changed entry as the window names its box.
    RecordSet::EntryNames names;
    QSet<QString> named;
    for (const Binding& b : std::as_const(m_bindings))
        if (!b.box->accessibleName().isEmpty() && !named.contains(b.column)) {
            named.insert(b.column);
            names.append({b.column, b.box->accessibleName()});
        }
    datMBTI->setEntryNames(names);

    // Buttons.
    connect(SSCommand1, &QToolButton::clicked, this, [this] { SSCommand1_Click(); });
    connect(cmdEdit, &QToolButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdSaveAdd, &QToolButton::clicked, this, [this] { cmdSaveAdd_Click(); });
    connect(SSCommand6, &QToolButton::clicked, this, [this] { SSCommand6_Click(); });
    connect(SSCommand4, &QToolButton::clicked, this, [this] { SSCommand4_Click(); });
    connect(SSCommand3, &QToolButton::clicked, this, [this] { SSCommand3_Click(); });
    connect(SSCommand2, &QToolButton::clicked, this, [this] { SSCommand2_Click(); });
    // Exit is disabled while adding or editing, so Escape then does nothing.
    setEscapeButton(SSCommand2);
    connect(cmdRaw, &QToolButton::clicked, this, [this] { cmdRaw_Click(); });
    connect(cmdScoreRaw, &QToolButton::clicked, this, [this] { cmdScoreRaw_Click(); });
    connect(cmdScoring, &QToolButton::clicked, this, [this] { cmdScoring_Click(); });
    connect(cmdImportCPP, &QToolButton::clicked, this, [this] { cmdImportCPP_Click(); });
    connect(SSCommand5, &QToolButton::clicked, this, [this] { SSCommand5_Click(); });
    connect(chkCPP, &QCheckBox::clicked, this, [this] { chkCPP_Click(); });
}

// ---------------------------------------------------------------- binding

void frmDataEntry::bind(QLineEdit* b, const QString& column, BoxValues::Kind kind)
{
    const int index = static_cast<int>(m_bindings.size());
    m_bindings.append({b, column, kind});
    connect(b, &QLineEdit::textChanged, this, [this, index] { boxEdited(index); });
}

QString frmDataEntry::columnOf(const QLineEdit* b) const
{
    for (const Binding& x : m_bindings)
        if (x.box == b)
            return x.column;
    return {};
}

void frmDataEntry::showRow()
{
    m_showing = true;
    for (const Binding& b : m_bindings)
        showIn(b, BoxValues::toDisplay(b.kind, datMBTI->value(b.column)));
    m_showing = false;
    m_unreadableDates.clear();
}

void frmDataEntry::showColumn(const QString& column)
{
    // Every box of the column shows the one value; a box whose text already
    // stands for it ("07" for 7, "M" for "m" in the gender box) keeps its
    // text.
    const QVariant v = datMBTI->value(column);
    for (const Binding& b : m_bindings) {
        if (b.column.compare(column, Qt::CaseInsensitive) != 0)
            continue;
        if (BoxValues::shows(b.kind, b.box->text(), v))
            continue;
        const bool was = m_showing;
        m_showing = true;
        showIn(b, BoxValues::toDisplay(b.kind, v));
        m_showing = was;
        m_unreadableDates.removeAll(b.box);
    }
}

void frmDataEntry::showIn(const Binding& b, const QString& text)
{
    if (b.kind == BoxValues::Kind::Date)
        DateMask::put(b.box, text);
    else
        b.box->setText(text);
}

void frmDataEntry::boxEdited(int index)
{
    if (m_showing)
        return;
    const Binding& b = m_bindings.at(index);
    // A box of a saved person that shows the stored value, as the window
    // shows it or fills it in (a blank for an empty entry, a gender in
    // capitals), leaves it as stored: only what the user changed is written,
    // and never over what another copy of the program stored meanwhile.
    if (!datMBTI->isAdding() && datMBTI->hasCurrent()) {
        const QVariant stored = datMBTI->stored(b.column);
        if (BoxValues::shows(b.kind, b.box->text(), stored)) {
            m_unreadableDates.removeAll(b.box);
            datMBTI->setValue(b.column, stored);
            return;
        }
    }
    const auto v = BoxValues::fromDisplay(b.kind, b.box->text());
    if (!v) {
        // Not a date (yet): the buffer keeps its value, and a save is
        // refused until the box reads as a date or is emptied.
        if (!m_unreadableDates.contains(b.box))
            m_unreadableDates.append(b.box);
        return;
    }
    m_unreadableDates.removeAll(b.box);
    datMBTI->setValue(b.column, *v);
}

// ---------------------------------------------------------------- helpers

QList<QLineEdit*> frmDataEntry::personBoxes() const
{
    return {txtTitle,     txtSuffix,     txtFirstName, txtLastName,  txtEI,          txtEIScore,
            txtEIDiscrep, txtSN,         txtSNScore,   txtSNDiscrep, txtTF,          txtTFScore,
            txtTFDiscrep, txtJP,         txtJPScore,   txtJPDiscrep, txtTakeDate,    txtGender,
            txtBirthDate, txtRace,       txtEducation, txtPosition,  txtNotes};
}

void frmDataEntry::LockParticipantFields(bool locked)
{
    for (QLineEdit* b : personBoxes())
        b->setReadOnly(locked);
}

void frmDataEntry::writeCount()
{
    lblCount->setText(QStringLiteral("Count = ") + QString::number(datMBTI->recordCount()));
}

void frmDataEntry::setEditPicture(const QString& caption, const QString& file)
{
    cmdEdit->setText(caption);
    // A picture that can't be loaded leaves the one the button has.
    const QIcon icon = picture(file);
    if (!icon.isNull())
        cmdEdit->setIcon(icon);
}

bool frmDataEntry::focusBox(QLineEdit* b)
{
    // A hidden box can't take the focus.
    if (!b || !b->isVisibleTo(this) || !b->isEnabled())
        return false;
    b->setFocus(Qt::OtherFocusReason);
    return true;
}

void frmDataEntry::focusFirstBox()
{
    if (!focusBox(txtTitle))
        focusBox(txtFirstName);
}

void frmDataEntry::wordPairDisplay(bool shown)
{
    for (QLineEdit* b : {txtERawDiscrep, txtIRawDiscrep, txtSRawDiscrep, txtNRawDiscrep, txtTRawDiscrep,
                         txtFRawDiscrep, txtJRawDiscrep, txtPRawDiscrep, txtEIDiscrep, txtSNDiscrep, txtTFDiscrep,
                         txtJPDiscrep})
        b->setVisible(shown);
    const QString head = shown ? QStringLiteral("Score  WP") : QStringLiteral("Score");
    Label21->setText(head);
    Label22->setText(head);
    Label2[1]->setVisible(shown);
}

bool frmDataEntry::runHandler(const QString& control)
{
    const auto it = handlers().constFind(control);
    if (it == handlers().constEnd())
        return false;
    const Handler h = *it; // the handler may replace itself
    h(*this);
    return true;
}

// ---------------------------------------------------------------- loading

void frmDataEntry::Form_Load()
{
    Ui::setPointer(Ui::Pointer::Arrow);

    for (QLineEdit* b : {txtRace, txtEducation, txtPosition, txtNotes, txtGender, txtTakeDate, txtBirthDate})
        b->setReadOnly(true);

    wordPairDisplay(Global::defaults.gUseWP == 1);

    // The group's people, read with the group number as a bound value. When
    // they can't be read the window shows nobody (never people of other
    // groups) and says why.
    QString problem;
    if (!datMBTI->open(Global::group.gGroupId, &problem))
        Ui::message(QStringLiteral("The people of this group could not be read.\n\n%1").arg(problem), Ui::Buttons::Ok,
                    Ui::Icon::Critical);

    LockParticipantFields(true);
    centreOnScreen();
    txtCompanyName->setText(Global::group.gCompany);
    txtGroupName->setText(Global::group.gGroupName);

    const Global::GroupContext& g = Global::group;
    if (!g.gFormMPeople) {
        chkFormM->setText(QStringLiteral("Form G"));
    } else if (!g.gThirdFormGroup) {
        chkFormM->setText(QStringLiteral("Form M"));
    } else {
        chkFormM->setText(QStringLiteral("PCI"));
        wordPairDisplay(false);
        cmdRaw->hide();
    }

    if (datMBTI->recordCount() > 0)
        return;
    SSCommand1_Click();
}

void frmDataEntry::Form_Activate()
{
    // A copied person is placed once by the window the group picker opened
    // for it; a later activation (back from another window of the program)
    // does not add the person again.
    if (Global::copy.gCopyPersonMode && !m_copyTaken) {
        m_copyTaken = true;
        takeCopiedPerson();
    }
    txtNumber->setText(QStringLiteral("1"));
    writeCount();
    txtTitle->hide();
    txtSuffix->hide();
    focusFirstBox();
    if (!cmdScoring->isHidden())
        showWordPairs();
    Ui::setPointer(Ui::Pointer::Default);
    if (Global::scoring.gResultWaiting == 1) {
        // Cleared first, so a result is taken once.
        Global::scoring.gResultWaiting = 0;
        takeScoringResult();
    }
    SSDBData1->setCaption(txtLastName->text());
}

void frmDataEntry::takeCopiedPerson()
{
    // The person as the move/copy window handed it over; the boxes' own
    // handlers (the gender box's) must not change what is put in.
    const Global::PersonCopyBuffer c = Global::copy;
    // An empty group's loading has started the new row already.
    if (!datMBTI->isAdding())
        SSCommand1_Click();
    SSCommand2->setText(QStringLiteral("&OK"));

    const auto number = [](int v) { return QString::number(v); };
    txtFirstName->setText(c.gFirstName);
    txtLastName->setText(c.gLastName);
    txtEI->setText(c.gEI);
    txtEIScore->setText(number(c.gEIScore));
    txtEIDiscrep->setText(number(c.gEIDiscrep));
    txtSN->setText(c.gSN);
    txtSNScore->setText(number(c.gSNScore));
    txtSNDiscrep->setText(number(c.gSNDiscrep));
    txtTF->setText(c.gTF);
    txtTFScore->setText(number(c.gTFScore));
    txtTFDiscrep->setText(number(c.gTFDiscrep));
    txtJP->setText(c.gJP);
    txtJPScore->setText(number(c.gJPScore));
    txtJPDiscrep->setText(number(c.gJPDiscrep));
    txtGender->setText(c.gGender);
    txtPosition->setText(c.gPosition);
    txtRace->setText(c.gRace);
    txtNotes->setText(QStringLiteral("Copied ") + c.gNotes);
    txtEducation->setText(c.gEducation);
    putCopiedDate(txtTakeDate, c.gTakeDate);
    putCopiedDate(txtBirthDate, c.gBirthDate);
    txtTitle->setText(c.gTitle);
    txtSuffix->setText(c.gSuffix);

    SSDBData1->setCaption(txtLastName->text());
    // Checked and saved as a typed person is; a refused person stays on
    // screen, unsaved, with the check's message.
    cmdEdit_Click();
}

void frmDataEntry::putCopiedDate(QLineEdit* b, const QString& text)
{
    if (text.trimmed().isEmpty()) {
        b->setText(QString());
        return;
    }
    const QDate d = DateText::read(text);
    if (d.isValid()) {
        b->setText(DateText::show(d));
        return;
    }
    // Whatever the person's row held travels as it stood.
    datMBTI->setValue(columnOf(b), text);
}

void frmDataEntry::takeScoringResult()
{
    const Global::ScoringResult& r = Global::scoring;
    const auto number = [](int v) { return QString::number(v); };
    txtGender->setText(Global::gGender);
    txtEI->setText(r.gEI);
    txtEIScore->setText(number(r.gEIScore));
    txtSN->setText(r.gSN);
    txtSNScore->setText(number(r.gSNScore));
    txtTF->setText(r.gTF);
    txtTFScore->setText(number(r.gTFScore));
    txtJP->setText(r.gJP);
    txtJPScore->setText(number(r.gJPScore));
    const std::array<std::pair<QLineEdit*, int>, 4> discreps = {
        {{txtEIDiscrep, r.gEIDiscrep}, {txtSNDiscrep, r.gSNDiscrep}, {txtTFDiscrep, r.gTFDiscrep},
         {txtJPDiscrep, r.gJPDiscrep}}};
    for (const auto& [b, v] : discreps) {
        b->setText(number(v));
        if (b->text() == QLatin1String("0"))
            b->setText(QString());
    }
    const std::array<int, 16> points = {r.gERaw,        r.gIRaw,        r.gSRaw,        r.gNRaw,
                                        r.gTRaw,        r.gFRaw,        r.gJRaw,        r.gPRaw,
                                        r.gERawDiscrep, r.gIRawDiscrep, r.gSRawDiscrep, r.gNRawDiscrep,
                                        r.gTRawDiscrep, r.gFRawDiscrep, r.gJRawDiscrep, r.gPRawDiscrep};
    for (int i = 0; i < 16; ++i)
        Text1[i]->setText(number(points[i]));
    // The word-pair letters; a tie gives the second pole.
    txtDiscrep[0]->setText(r.gERawDiscrep > r.gIRawDiscrep ? QStringLiteral("E") : QStringLiteral("I"));
    txtDiscrep[2]->setText(r.gSRawDiscrep > r.gNRawDiscrep ? QStringLiteral("S") : QStringLiteral("N"));
    txtDiscrep[4]->setText(r.gTRawDiscrep > r.gFRawDiscrep ? QStringLiteral("T") : QStringLiteral("F"));
    txtDiscrep[6]->setText(r.gJRawDiscrep > r.gPRawDiscrep ? QStringLiteral("J") : QStringLiteral("P"));
}

void frmDataEntry::showWordPairs()
{
    for (QLineEdit* b : txtDiscrep)
        b->show();
    for (int i = 8; i < 16; ++i)
        Text1[i]->show();
    Label12->show();
    const QString poles = QStringLiteral("EISNTFJP");
    const bool formG = chkFormM->text() == QLatin1String("Form G");
    for (int scale = 0; scale < 4; ++scale) {
        const QChar a = poles.at(2 * scale);
        const QChar b = poles.at(2 * scale + 1);
        const int pa = datMBTI->value(QString(a) + QStringLiteral("RawDiscrep")).toInt();
        const int pb = datMBTI->value(QString(b) + QStringLiteral("RawDiscrep")).toInt();
        const bool first = pa > pb;
        int score = first ? pa : pb;
        if (formG)
            score = first ? 2 * (pa - pb) - 1 : 2 * (pb - pa) + 1;
        txtDiscrep[2 * scale]->setText(QString(first ? a : b));
        txtDiscrep[2 * scale + 1]->setText(QString::number(score));
    }
}

void frmDataEntry::Form_Unload()
{
    // A pending new row or unsaved typing is dropped with the window.
    datMBTI->close();
    // Leaving any other way than by the "&OK" of a copy (the close box, the
    // empty-group question's No after a Delete) ends the copy too, so the
    // next data entry window does not add the person again.
    if (!m_handingBack)
        Global::copy.gCopyPersonMode = false;
}

// ---------------------------------------------------------------- Add

void frmDataEntry::SSCommand1_Click()
{
    const bool formM = Global::group.gFormMPeople;
    const QString formLetter = formM ? QStringLiteral("M") : QStringLiteral("G");

    cmdSaveAdd->setEnabled(true);
    LockParticipantFields(false);
    SSDBData1->setCaption(QString());
    setEditPicture(kSave, kDisk);

    cmdSaveAdd->setEnabled(true);
    SSCommand1->setEnabled(false);
    SSCommand6->setEnabled(true);
    cmdRaw->setEnabled(true);
    if (!cmdScoring->isHidden())
        cmdScoring->setEnabled(true);
    SSCommand4->setEnabled(true);
    SSCommand3->setEnabled(true);
    SSCommand2->setEnabled(false);

    for (QLineEdit* b : {txtPosition, txtEducation, txtRace, txtNotes, txtBirthDate, txtTakeDate, txtGender})
        b->setReadOnly(false);

    datMBTI->addNew();

    Global::scoring.gRawFormM = chkFormM->text() == QLatin1String("Form G") ? 0 : 1;

    for (QLineEdit* b : {txtFirstName, txtLastName, txtTitle, txtSuffix, txtEI, txtEIScore, txtEIDiscrep, txtSN,
                         txtSNScore, txtSNDiscrep, txtTF, txtTFScore, txtTFDiscrep, txtJP, txtJPScore, txtJPDiscrep,
                         txtGender, txtBirthDate})
        b->setText(QString());
    for (QLineEdit* b : {txtRace, txtEducation, txtPosition, txtNotes})
        b->setText(QStringLiteral(" "));
    txtFormM->setText(formLetter);
    txtTakeDate->setText(DateText::show(QDate::currentDate()));
    datMBTI->setValue(QStringLiteral("groupID"), Global::group.gGroupId);
    datMBTI->setValue(QStringLiteral("Form"), formLetter);

    if (Global::scan.gBatchTotal > 0 && datMBTI->recordCount() != 0) {
        focusBox(txtNumber); // hidden: the focus stays where it is
        return;
    }
    focusFirstBox();
}

// ---------------------------------------------------------------- Edit / Save

void frmDataEntry::cmdEdit_Click()
{
    writeCount();
    if (cmdEdit->text() == kEdit) {
        // Someone another copy of the program deleted or moved away since
        // the window read them can never be saved here: the user is told
        // before typing anything, and sees the group as it is stored.
        if (const QString why = datMBTI->whyGone(); !why.isEmpty()) {
            const QString name = personName(txtFirstName->text(), txtLastName->text());
            datMBTI->reread();
            writeCount();
            SSDBData1->setCaption(txtLastName->text());
            Ui::message(goneText(name, why), Ui::Buttons::Ok, Ui::Icon::Exclamation);
            whenNobodyIsLeft();
            return;
        }
        LockParticipantFields(false);
        cmdRaw->setEnabled(true);
        if (!cmdScoring->isHidden())
            cmdScoring->setEnabled(true);
        SSCommand4->setEnabled(true);
        SSCommand3->setEnabled(true);
        cmdSaveAdd->setEnabled(true);
        SSCommand1->setEnabled(false);
        SSCommand2->setEnabled(false);
        SSCommand6->setEnabled(false);
        setEditPicture(kSave, kDisk);
        focusFirstBox();
        return;
    }
    saveRow();
}

void frmDataEntry::cmdSaveAdd_Click()
{
    writeCount();
    if (!saveRow())
        return;
    SSCommand1_Click();
}

bool frmDataEntry::saveRow()
{
    m_writeFailed = false;
    Global::scan.gBatchCount = Vb::roundToInt(Vb::Val(txtNumber->text()));
    if (!ValidateParticipant())
        return false;
    if (datMBTI->isAdding()) {
        // Stored, the new person is the last row of the group and current.
        if (!writeRow())
            return false;
    } else {
        for (QLineEdit* b : {txtNotes, txtTitle, txtSuffix, txtPosition, txtEducation})
            if (b->text().isEmpty())
                b->setText(QStringLiteral(" "));
        if (!writeRow())
            return false;
    }
    writeCount();
    LockParticipantFields(true);
    cmdRaw->setEnabled(false);
    SSCommand3->setEnabled(false);
    SSCommand1->setEnabled(true);
    SSCommand6->setEnabled(true);
    SSDBData1->setEnabled(true);
    SSCommand4->setEnabled(true);
    SSCommand2->setEnabled(true);
    if (!cmdScoring->isHidden())
        cmdScoring->setEnabled(true);
    for (QLineEdit* b : {txtRace, txtPosition, txtEducation, txtNotes})
        b->setReadOnly(true);
    SSDBData1->setCaption(txtLastName->text());
    setEditPicture(kEdit, kPencil);
    cmdSaveAdd->setEnabled(false);
    return true;
}

bool frmDataEntry::writeRow()
{
    if (!m_unreadableDates.isEmpty()) {
        QLineEdit* b = m_unreadableDates.constFirst();
        focusBox(b);
        Ui::message(QStringLiteral("\"%1\" is not a valid date. This person was not saved.").arg(b->text()),
                    Ui::Buttons::Ok, Ui::Icon::Critical);
        return false;
    }
    QString why;
    QStringList changed;
    m_writeFailed = false;
    if (!datMBTI->update(&why, &changed)) {
        m_writeFailed = true;
        // The person stays on screen as typed; Exit is disabled until it is
        // saved or given up.
        if (!changed.isEmpty()) {
            Ui::message(notSavedText(personName(txtFirstName->text(), txtLastName->text()), changed),
                        Ui::Buttons::Ok, Ui::Icon::Exclamation);
            return false;
        }
        Ui::message(QStringLiteral("%1 could not be saved in the data file.\n\n%2\n\n%3")
                        .arg(personName(txtFirstName->text(), txtLastName->text()), why, kGiveUpHint),
                    Ui::Buttons::Ok, Ui::Icon::Critical);
        return false;
    }
    return true;
}

void frmDataEntry::SSCommand6_Click()
{
    writeCount();
    Global::scan.gBatchCount = Vb::roundToInt(Vb::Val(txtNumber->text()));
    if (!ValidateParticipant())
        return;
    if (!datMBTI->isAdding()) {
        for (QLineEdit* b : {txtNotes, txtPosition, txtEducation})
            if (b->text().isEmpty())
                b->setText(QStringLiteral(" "));
    }
    if (!writeRow())
        return;
    LockParticipantFields(true);
    cmdRaw->setEnabled(false);
    cmdScoring->setEnabled(false);
    SSCommand1->setEnabled(true);
    cmdSaveAdd->setEnabled(true);
    SSCommand6->setEnabled(true);
    SSDBData1->setEnabled(true);
    SSCommand4->setEnabled(true);
    SSCommand2->setEnabled(true);
    SSCommand3->setEnabled(false);
    for (QLineEdit* b : {txtNotes, txtPosition, txtRace, txtEducation})
        b->setReadOnly(true);
    setEditPicture(kEdit, kPencil);
    cmdSaveAdd->setEnabled(false);
    SSCommand1_Click();
}

// ---------------------------------------------------------------- navigator

void frmDataEntry::navigatorMove(int move)
{
    // A move never carries unsaved typing to another row: while adding or
    // editing the row is saved first, through the record check; when the
    // check refuses it or it can't be written, the window stays on it. With
    // the raw-points panel open (Edit/Save disabled) it stays as well.
    if (!cmdEdit->isEnabled())
        return;
    if (cmdEdit->text() != kEdit && !saveRow())
        return;
    bool moved = false;
    switch (move) {
    case RecordNavigator::First: moved = datMBTI->moveFirst(); break;
    case RecordNavigator::Previous: moved = datMBTI->movePrevious(); break;
    case RecordNavigator::Next: moved = datMBTI->moveNext(); break;
    case RecordNavigator::Last: moved = datMBTI->moveLast(); break;
    default: break;
    }
    SSDBData1_Click(moved ? move : RecordNavigator::kNone);
    // Another copy of the program may have left nobody in the group.
    if (moved)
        whenNobodyIsLeft();
}

void frmDataEntry::SSDBData1_Click(int code)
{
    SSDBData1->setCaption(txtLastName->text());
    if (code < 3 || code > 8)
        return;
    for (QLineEdit* b : {txtRace, txtPosition, txtEducation, txtNotes, txtGender, txtTakeDate, txtBirthDate})
        b->setReadOnly(true);
    writeCount();
}

// ---------------------------------------------------------------- field events

void frmDataEntry::txtGender_Change()
{
    Global::gGender = txtGender->text();
}

void frmDataEntry::txtGender_LostFocus()
{
    txtGender->setText(txtGender->text().toUpper());
    const QString g = txtGender->text();
    if (g != QLatin1String("F") && g != QLatin1String("M")) {
        txtGender->setText(QString());
        return;
    }
    if (chkFormM->text() == QLatin1String("Form G") && g == QLatin1String("M") && Vb::Val(txtTFScore->text()) > 37 &&
        txtTF->text() == QLatin1String("F")) {
        focusBox(txtTFScore);
        txtTFScore->setText(QString());
        Ui::message(QStringLiteral("Score out of bounds.  Must be 1-37"), Ui::Buttons::Ok, Ui::Icon::None,
                    QStringLiteral("TF Score Problem!"));
    }
}

void frmDataEntry::txtTakeDate_InvalidDate()
{
    Ui::message(QStringLiteral("Not a valid date!"), Ui::Buttons::Ok, Ui::Icon::None);
}

// ---------------------------------------------------------------- Delete, Restore, Exit

void frmDataEntry::browsingState()
{
    LockParticipantFields(true);
    cmdRaw->setEnabled(false);
    cmdScoring->setEnabled(false);
    SSCommand1->setEnabled(true);
    cmdSaveAdd->setEnabled(false);
    SSCommand6->setEnabled(true);
    SSDBData1->setEnabled(true);
    SSCommand4->setEnabled(true);
    SSCommand3->setEnabled(true);
    SSCommand2->setEnabled(true);
    setEditPicture(kEdit, kPencil);
    focusBox(txtFirstName);
}

void frmDataEntry::closeRawPanel()
{
    fraRawPoints->hide();
    cmdScoreRaw->hide();
    cmdSaveAdd->show();
    cmdEdit->setEnabled(true);
}

void frmDataEntry::SSCommand4_Click()
{
    // The name as stored: typing since the last save does not count.
    const QString name = personName(datMBTI->stored(QStringLiteral("FIRST_NAME")).toString(),
                                    datMBTI->stored(QStringLiteral("LAST_NAME")).toString());
    const Ui::Answer a = Ui::message(QStringLiteral("Are you sure you want to delete %1?").arg(name),
                                     Ui::Buttons::YesNo, Ui::Icon::None, QStringLiteral("Delete %1?").arg(name));
    if (a == Ui::Answer::Yes) {
        const QString takeDate = txtTakeDate->text();
        // Someone else's change is never deleted unseen: the person stays
        // current, shown as now stored.
        QStringList changed;
        bool unread = false;
        if (datMBTI->isAdding()) {
            // Only the pending row goes; no stored row is removed.
            datMBTI->refresh();
        } else {
            QString why;
            if (datMBTI->deleteCurrent(&why, &changed)) {
                datMBTI->refresh();
            } else if (!changed.isEmpty()) {
                Ui::message(changedMeanwhileText(name, changed), Ui::Buttons::Ok, Ui::Icon::Exclamation);
            } else {
                Ui::message(QStringLiteral("This person could not be deleted from the data file.\n\n%1").arg(why),
                            Ui::Buttons::Ok, Ui::Icon::Critical);
                // The group as now stored; where the file can't be read
                // (a save the system refused half way), the person stays
                // shown as read, for a Delete once it can be.
                unread = !datMBTI->refresh();
            }
        }
        // The raw-points panel goes with the person it was opened for, so
        // its Score can't put their points into the person shown next.
        closeRawPanel();
        browsingState();
        if (datMBTI->recordCount() > 0) {
            if (changed.isEmpty() && !unread)
                datMBTI->moveFirst();
        } else {
            txtTakeDate->setText(takeDate);
            if (!emptyGroupQuestion()) {
                Navigator::instance().unload(this);
                return;
            }
            SSCommand1_Click();
        }
    }
    writeCount();
    SSDBData1->setCaption(txtLastName->text());
}

bool frmDataEntry::emptyGroupQuestion()
{
    for (QLineEdit* b : {txtFirstName, txtLastName, txtTitle, txtSuffix, txtEI, txtSN, txtTF, txtJP, txtEIScore,
                         txtSNScore, txtTFScore, txtJPScore, txtEIDiscrep, txtSNDiscrep, txtTFDiscrep, txtJPDiscrep,
                         txtGender, txtBirthDate})
        b->setText(QString());
    for (QLineEdit* b : {txtRace, txtEducation, txtPosition, txtNotes})
        b->setText(QStringLiteral(" "));
    return Ui::message(QStringLiteral("No people in this group. Add new person?"), Ui::Buttons::YesNo,
                       Ui::Icon::None, QStringLiteral("Empty group notification")) == Ui::Answer::Yes;
}

bool frmDataEntry::whenNobodyIsLeft()
{
    if (datMBTI->recordCount() > 0)
        return true;
    if (!emptyGroupQuestion()) {
        // Exit, which in copy mode goes back to the move/copy window.
        SSCommand2_Click();
        return false;
    }
    SSCommand1_Click();
    return true;
}

void frmDataEntry::SSCommand3_Click()
{
    closeRawPanel();
    // The group as it is stored: typed changes and a pending new row are
    // dropped, and the person shown (before Add) is shown again; one that
    // another copy of the program deleted or moved away meanwhile gives way
    // to the next person, or the previous at the end, and the count is the
    // group's as stored.
    datMBTI->reread();
    browsingState();
    writeCount();
    if (!whenNobodyIsLeft())
        return;
    SSDBData1->setCaption(txtLastName->text());
}

void frmDataEntry::closeEvent(QCloseEvent* e)
{
    e->ignore();
    if (cmdEdit->text() != kEdit) {
        const Ui::Answer a = Ui::message(kSaveOnCloseQuestion, Ui::Buttons::YesNoCancel, Ui::Icon::Question);
        if (a == Ui::Answer::Cancel)
            return;
        // A refused or failed save keeps the window, with the person, open.
        if (a == Ui::Answer::Yes && !saveRow())
            return;
    }
    Form::closeEvent(e);
}

void frmDataEntry::SSCommand2_Click()
{
    Navigator& nav = Navigator::instance();
    if (Global::copy.gCopyPersonMode) {
        SSCommand2->setText(QStringLiteral("E&xit"));
        // The move/copy window's loading ends copy mode and opens on its
        // "Copy" tab.
        m_handingBack = true;
        nav.handOver(this, QStringLiteral("frmGroupChange"));
        return;
    }
    nav.unload(this);
}

// ---------------------------------------------------------------- other parts' buttons

void frmDataEntry::cmdRaw_Click()
{
    if (!runHandler(QStringLiteral("cmdRaw")))
        Ui::message(QStringLiteral("Scoring from raw points is not available in this version of the program yet."),
                    Ui::Buttons::Ok, Ui::Icon::Information);
}

void frmDataEntry::cmdScoreRaw_Click() { runHandler(QStringLiteral("cmdScoreRaw")); }
void frmDataEntry::cmdScoring_Click() { runHandler(QStringLiteral("cmdScoring")); }
void frmDataEntry::cmdImportCPP_Click() { runHandler(QStringLiteral("cmdImportCPP")); }
void frmDataEntry::SSCommand5_Click() { runHandler(QStringLiteral("SSCommand5")); }
