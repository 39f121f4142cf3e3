#include "windows/calculator_window.h"

#include "windows/design_aids_view.h"
#include "windows/operating_range_window.h"
#include "windows/losses_window.h"
#include "windows/help_dialog.h"
#include "windows/history_window.h"
#include "windows/input_box.h"
#include "windows/window_accessibility.h"
#include "windows/window_fit.h"
#include "windows/window_keys.h"
#include "platform/fonts.h"
#include "platform/keyboard.h"
#include "platform/language.h"
#include "platform/plain_message_box.h"
#include "records/record_list.h"
#include "run_calculation.h"
#include "windows/picture_label.h"
#include "windows/schematic_picture.h"
#include "design_fields.h"
#include "value_text.h"
#include "platform/twips.h"
#include "platform/window_placement.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <limits>
#include <map>
#include <span>
#include <vector>

namespace ledbuck::ui {

namespace {

// How often and how long to look for the window manager's frame: every
// 25 ms for up to 2 s after the first showing, until the same frame and the
// window's own place have been read for 250 ms (a window manager still
// framing the window can report a passing frame or place first).
constexpr std::chrono::milliseconds kFramePollInterval{25};
constexpr int kFramePollTries = 80;
constexpr int kFrameSteadyTries = 10;
// The least width and height of a control in the client area, in pixels,
// that can show its focus ring; a control showing less counts as out of view.
constexpr int kLeastShownPixels = 8;

QRect PixelRect(const ControlRow& c) { return TwipsRect(c.left, c.top, c.width, c.height); }

// An input box's unit: the text of the label the table gives as its unit;
// empty where it gives none.
QString UnitOf(const ControlRow& input, std::span<const ControlRow> controls)
{
    for (const ControlRow& c : controls)
        if (c.role == UnitRole(static_cast<InputBox>(input.role.index)))
            return LayoutText(c.text);
    return {};
}

using Action = void (CalculatorWindow::*)();

// What a button of the given role does; null for a button without one.
Action ActionFor(Role role)
{
    switch (role) {
    case Role::Calculate: return &CalculatorWindow::calculate;
    case Role::Clear: return &CalculatorWindow::clearInputs;
    case Role::ClearRecords: return &CalculatorWindow::clearRecords;
    default: return nullptr;
    }
}

// The box whose value broke a design rule: the input voltage's limit, the
// step-down test (the LED voltage must stay below the input voltage; a
// negative one also gives the off-time limit) and the dimming limit.
std::optional<InputBox> BoxThatBroke(DesignOutcome outcome)
{
    switch (outcome) {
    case DesignOutcome::InputVoltageTooHigh: return InputBox::Text1;
    case DesignOutcome::NotStepDown:
    case DesignOutcome::OffTimeTooLong: return InputBox::Text2;
    case DesignOutcome::DimmingTooHigh: return InputBox::Text4;
    case DesignOutcome::Completed:
    case DesignOutcome::Failed: break;
    }
    return std::nullopt;
}

// A colour halfway to the background it is drawn on: a result that is not
// current.
QColor Dimmed(const QColor& colour, const QColor& background)
{
    constexpr double kShare = 0.5; // of the colour kept
    const QColor under = background.isValid() ? background : QColor(Qt::black);
    return QColor::fromRgbF(static_cast<float>(colour.redF() * kShare + under.redF() * (1 - kShare)),
                            static_cast<float>(colour.greenF() * kShare + under.greenF() * (1 - kShare)),
                            static_cast<float>(colour.blueF() * kShare + under.blueF() * (1 - kShare)));
}

// The status tip of an entry says why while it is disabled; none while it
// can act.
void SayWhyWhileDisabled(QAction& action, const QString& why)
{
    const auto update = [&action, why] { action.setStatusTip(action.isEnabled() ? QString() : why); };
    QObject::connect(&action, &QAction::enabledChanged, &action, update);
    update();
}

// Longest part of a typed text a notice quotes, characters.
constexpr qsizetype kQuotedChars = 24;

bool TakesFocus(ControlKind kind)
{
    return kind == ControlKind::TextBox || kind == ControlKind::Button || kind == ControlKind::ListBox
        || kind == ControlKind::PictureBox;
}

} // namespace

QColor FixedColour(ColourRole role, const QPalette& palette)
{
    switch (role) {
    case ColourRole::Black: return QColor(0, 0, 0);
    case ColourRole::Green: return QColor(0, 192, 0);
    case ColourRole::BrightGreen: return QColor(0, 255, 0);
    case ColourRole::Red: return QColor(255, 0, 0);
    case ColourRole::Highlight: return palette.color(QPalette::Highlight);
    case ColourRole::ButtonText: return palette.color(QPalette::ButtonText);
    case ColourRole::Default: break;
    }
    return {};
}

Qt::Alignment AlignmentFor(Alignment a)
{
    switch (a) {
    case Alignment::Left: return Qt::AlignLeft | Qt::AlignTop;
    case Alignment::Right: return Qt::AlignRight | Qt::AlignTop;
    case Alignment::Centre: return Qt::AlignHCenter | Qt::AlignTop;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

CalculatorWindow::CalculatorWindow(const WindowLayout& layout, const ProductWindow& product,
                                   DesignVariables& record, QWidget* parent)
    : QWidget(parent, kFixedFrameWindowFlags)
    , layout_(layout)
    , product_(product)
    , record_(record)
    , presenter_(ShowPlainMessage)
    , closeHandler_([] { QCoreApplication::exit(0); })
    , appliedFrame_(EstimatedWindowFrame())
{
    build();
    setUpCopying();
}

CalculatorWindow::~CalculatorWindow() = default;

void CalculatorWindow::build()
{
    InstallWindowAccessibility();
    setObjectName(QString::fromUtf8(layout_.objectName));
    setWindowTitle(LayoutText(layout_.title));
    setFont(FontFor(FontStyle::Dialog));
    fullClient_ = QSize(TwipsToPixels(layout_.clientWidth), TwipsToPixels(layout_.clientHeight));
    setFixedSize(fullClient_);
    // Everything lies on one surface, which scales and, on a screen too
    // small even then, scrolls (applyFit).
    contents_ = new QWidget(this);
    contents_->setObjectName(QStringLiteral("Contents"));
    contents_->move(0, 0);

    QWidget* firstFocus = nullptr;
    std::map<int, QWidget*> focusOrder;
    std::vector<const ControlRow*> onPicture;

    // Window children first, in table order; a later sibling stacks above
    // an earlier one, so List1 lies over Frame1. Labels come first in the
    // tables and so stay beneath the windowed controls.
    for (const ControlRow& c : layout_.controls) {
        if (c.parent == Parent::Picture) {
            onPicture.push_back(&c);
            continue;
        }
        const QString name = QString::fromUtf8(c.name);
        const QString text = LayoutText(c.text);
        QWidget* w = nullptr;
        switch (c.kind) {
        case ControlKind::Label: {
            auto* label = new QLabel(text, contents_);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(AlignmentFor(c.alignment));
            w = label;
            break;
        }
        case ControlKind::TextBox: {
            auto* edit = new QLineEdit(contents_);
            edit->setAlignment(Qt::AlignCenter);
            edit->setMaxLength(std::numeric_limits<int>::max());
            const auto index = static_cast<std::size_t>(c.role.index);
            inputs_.at(index) = edit;
            connect(edit, &QLineEdit::textChanged, this, &CalculatorWindow::inputsChanged);
            // The caption with the unit beside the box, as a screen reader
            // says it.
            const QString caption = LayoutText(c.accessibleName);
            const QString unit = UnitOf(c, layout_.controls);
            edit->setAccessibleName(unit.isEmpty() ? caption : caption + QStringLiteral(" (") + unit + u')');
            w = edit;
            break;
        }
        case ControlKind::Button: {
            auto* button = new QPushButton(text, contents_);
            button->setAutoDefault(false);
            button->setDefault(false);
            w = button;
            if (const Action action = ActionFor(c.role.kind))
                connect(button, &QPushButton::clicked, this, action);
            break;
        }
        case ControlKind::Frame:
            w = new QGroupBox(text, contents_);
            break;
        case ControlKind::ListBox: {
            auto* list = new RecordList(contents_);
            list->setAccessibleName(LayoutText(QT_TRANSLATE_NOOP("CalculatorLayout", "试算记录")));
            QPalette pal = list->palette();
            pal.setColor(QPalette::Base, FixedColour(c.background, pal));
            pal.setColor(QPalette::Text, FixedColour(c.foreground, pal));
            list->setPalette(pal);
            if (c.role.kind == Role::Records)
                list_ = list;
            w = list;
            break;
        }
        case ControlKind::PictureBox: {
            auto* schematic = new SchematicPicture(QString::fromUtf8(product_.schematic.data(),
                                                                     static_cast<qsizetype>(product_.schematic.size())),
                                                   QSize(layout_.pictureWidth, layout_.pictureHeight), contents_);
            schematic->setAccessibleName(tr("电路图") + u' ' + productName());
            if (c.role.kind == Role::Picture)
                picture_ = schematic;
            w = schematic;
            break;
        }
        }
        w->setObjectName(name);
        w->setGeometry(PixelRect(c));
        placed_.push_back({w, &c});
        if (c.font != FontStyle::Dialog)
            w->setFont(FontFor(c.font));
        if (TakesFocus(c.kind))
            focusOrder.emplace(c.tabIndex, w);
        if (c.role == layout_.firstFocus)
            firstFocus = w;
    }

    for (const ControlRow* c : onPicture) {
        auto* label = new PictureLabel(LayoutText(c->text), picture_->client());
        label->setObjectName(QString::fromUtf8(c->name));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(AlignmentFor(c->alignment));
        label->place(PixelRect(*c), TwipsToPixels(c->growsToWidth));
        label->setFont(FontFor(c->font));
        placed_.push_back({label, c});
        label->setAutoFillBackground(true);
        QPalette pal = label->palette();
        pal.setColor(QPalette::Window, FixedColour(c->background, pal));
        pal.setColor(QPalette::WindowText, FixedColour(c->foreground, pal));
        label->setPalette(pal);
        if (c->role.kind == Role::Result) {
            resultLabels_.at(static_cast<std::size_t>(c->role.index)) = label;
            // A result this product does not have sits on its schematic unseen.
            const DesignField* field = FieldAt(static_cast<ResultLabel>(c->role.index));
            label->setPartOfCircuit(!field || HasField(product_, *field));
        }
    }

    // A unit, a result's heading and a part's value are read with what they
    // belong to: each is the label of its box, its result or the schematic
    // (a label-for relation, the other side's labelled-by), and a part's
    // value says it is one.
    for (const auto& [widget, row] : placed_) {
        auto* label = qobject_cast<QLabel*>(widget);
        if (!label)
            continue;
        switch (row->role.kind) {
        case Role::Unit: label->setBuddy(inputs_.at(static_cast<std::size_t>(row->role.index))); break;
        case Role::ResultHeading: label->setBuddy(resultLabels_.at(static_cast<std::size_t>(row->role.index))); break;
        case Role::PartValue:
            label->setBuddy(picture_);
            label->setAccessibleDescription(tr("电路图中的元件值"));
            break;
        default: break;
        }
    }

    const auto result = [this](ResultLabel l) { return resultLabels_[static_cast<std::size_t>(l)]; };
    aids_ = std::make_unique<DesignAidsView>(result(ResultLabel::Label9), result(ResultLabel::Label5),
                                             result(ResultLabel::Label13), result(ResultLabel::Label4));

    contents_->resize(scaledExtent());
    for (const auto& [tab, w] : focusOrder)
        tabOrder_.push_back(w);
    // The warning sign, while shown, comes right after the schematic.
    if (const auto at = std::find(tabOrder_.begin(), tabOrder_.end(), picture_); at != tabOrder_.end())
        tabOrder_.insert(at + 1, aids_->warningIcon());
    applyTabOrder();
    for (QLineEdit* edit : inputs_)
        FitInputBox(*edit, FontFor(FontStyle::Dialog));
    if (firstFocus)
        firstFocus->setFocus();
    SetUpKeyboard(*this);
    PressFocusedButtonOnEnter(*this);
    ShowFocusAlways(*this);
    RingWhileFocused(*list_);
    AddContextMenuKey(*this);
    AddHelpKey(*this);
    // Save records answers anywhere in the window, not only in the list.
    list_->saveAction()->setShortcutContext(Qt::WindowShortcut);
    // Created now, before anything places it, so that positions given later
    // are taken as the client area's.
    winId();
    if (QWindow* window = windowHandle())
        connect(window, &QWindow::screenChanged, this, &CalculatorWindow::applyFit);
}

void CalculatorWindow::applyTabOrder()
{
    for (std::size_t i = 1; i < tabOrder_.size(); ++i)
        setTabOrder(tabOrder_[i - 1], tabOrder_[i]);
}

QString CalculatorWindow::productName() const
{
    return QString::fromUtf8(product_.product.data(), static_cast<qsizetype>(product_.product.size()));
}

void CalculatorWindow::SetLabelCaption(ResultLabel label, const ShownLine& caption)
{
    QLabel* l = resultLabels_[static_cast<std::size_t>(label)];
    l->setText(ShownCaption(caption));
    // A screen reader hears which part the value belongs to: 二极管耐压: 40V.
    if (const DesignField* field = FieldAt(label))
        l->setAccessibleName(FieldName(*field) + QStringLiteral(": ")
                             + QString::fromUtf8(caption.text.substr(caption.prefix.size()).data(),
                                                 static_cast<qsizetype>(caption.text.size() - caption.prefix.size())));
}

void CalculatorWindow::AppendRecord(const RecordValue& record) { list_->appendRecord(record); }

std::int64_t CalculatorWindow::RecordLineCount() const { return list_->count(); }

void CalculatorWindow::SetRecordTopIndex(std::int64_t index)
{
    list_->setTopIndex(static_cast<int>(std::clamp<std::int64_t>(index, 0, std::max(0, list_->count() - 1))));
}

void CalculatorWindow::SetOuterHeight(int twips)
{
    outerHeight_ = twips;
    applyOuterSize();
}

void CalculatorWindow::SetOuterWidth(int twips)
{
    outerWidth_ = twips;
    applyOuterSize();
}

// Positions go to the client area, offset by the frame this window knows:
// asking the toolkit to place the frame relies on its own idea of the frame,
// which can be briefly missing while the window manager re-frames a window.
// The frame is kept inside the screen's available area.
void CalculatorWindow::SetOuterTop(int twips)
{
    const int frameLeft = clientTopLeft().x() - appliedFrame_.left();
    placeFrame({frameLeft, screenOrigin().y() + TwipsToPixels(twips)});
}

void CalculatorWindow::SetOuterLeft(int twips)
{
    const int frameTop = clientTopLeft().y() - appliedFrame_.top();
    placeFrame({screenOrigin().x() + TwipsToPixels(twips), frameTop});
}

QPoint CalculatorWindow::clientTopLeft() const { return placedClient_.value_or(geometry().topLeft()); }

void CalculatorWindow::placeFrame(QPoint frameTopLeft)
{
    PlaceFrame(*this, frameTopLeft, appliedFrame_);
    if (placedClient_)
        placedClient_ = geometry().topLeft();
}

void CalculatorWindow::ShowMessage(std::string_view text)
{
    const UserModalScope open;
    presenter_(this, ShownMessage(text));
}

// The buttons' actions act on nothing while a box is open: a press that
// reaches them anyway (an assistive technology's action, a click queued
// before the box) would run a second calculation under the first one's
// message, whose box and this one's would then pull the focus from each
// other without end.
void CalculatorWindow::calculate()
{
    if (UserModalBoxOpen())
        return;
    std::array<std::string_view, kInputBoxCount> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        inputUtf8_[i] = inputs_[i]->text().toStdString();
        texts[i] = inputUtf8_[i];
    }
    const RunResult report = RunCalculation(product_, texts, *clock_, record_);
    // What the run gives, in the order it was written: the message, the
    // captions, the record, the window's first enlargement, the list
    // scrolled to the end.
    if (report.end == RunEnd::RuleMessage)
        ShowMessage(report.message);
    for (std::size_t i = 0; i < report.writtenCaptions().size(); ++i)
        SetLabelCaption(static_cast<ResultLabel>(i), report.captions[i].line());
    if (report.recorded)
        AppendRecord({report.recordTime, &product_, texts, report.outcome});
    if (report.enlargesWindow) {
        SetOuterHeight(layout_.expandedHeight);
        SetOuterWidth(layout_.expandedWidth);
        SetOuterTop(layout_.expandedTop);
        SetOuterLeft(layout_.expandedLeft);
    }
    if (report.recorded)
        SetRecordTopIndex(RecordLineCount() - 1);
    if (report.end == RunEnd::Completed) {
        aids_->show(report.design.aids);
        keepResults(report.design);
        if (journal_)
            KeepInJournal(*journal_, product_.product, report, texts, this, presenter_);
        completed_ = true;
        showResultsCurrent(true);
        envelopeDesign_ = EnvelopeDesignOf(report.design);
        envelopeTargets_ = report.design.targets;
        picture_->operatingRangeAction()->setEnabled(true);
        if (operatingRange_)
            operatingRange_->setDesign(envelopeDesign_, EnvelopeContext{product_.product, envelopeTargets_});
        std::array<QString, kInputBoxCount> typed;
        std::transform(inputs_.begin(), inputs_.end(), typed.begin(), [](const QLineEdit* box) { return box->text(); });
        lossesSubject_ = std::make_unique<LossesSubject>(LossesSubjectOf(report.design, product_, typed));
        picture_->lossesAction()->setEnabled(true);
        if (losses_)
            losses_->setSubject(*lossesSubject_);
    } else if (completed_) {
        showResultsCurrent(false);
    }
    // The run ends on a text that is not a number, said quietly at its box,
    // or with the message of a broken rule; the focus goes to the box to
    // look at (the first that is no number, or the one whose value broke
    // the rule), its text selected.
    std::optional<InputBox> look;
    if (report.end == RunEnd::InputNotConverted)
        look = report.input;
    else if (report.end == RunEnd::RuleMessage)
        look = BoxThatBroke(report.outcome);
    if (look) {
        QLineEdit* box = inputs_.at(static_cast<std::size_t>(*look));
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        if (report.end == RunEnd::InputNotConverted)
            SayQuietly(*box, NotANumberNotice(*box));
        if (scroller_) {
            // The whole box, with its caption's margin: scrolling to its
            // text cursor alone may leave most of it out of view.
            constexpr int kMargin = 50; // pixels
            const QRect r(box->mapTo(contents_, QPoint(0, 0)), box->size());
            scroller_->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + kMargin,
                                     r.height() / 2 + kMargin);
        }
    }
}

void CalculatorWindow::clearInputs()
{
    if (UserModalBoxOpen())
        return;
    for (QLineEdit* edit : inputs_)
        edit->setText(QString());
    if (completed_)
        showResultsCurrent(false);
}

// Results of a calculation that is not the last one asked for (a broken
// rule, a failed run or Clear came after it) keep their texts but are drawn
// dimmed, and their accessible descriptions say whose they are, until the
// next completed calculation.
void CalculatorWindow::showResultsCurrent(bool current)
{
    // The four inputs of the calculation the results belong to, as Copy
    // results gives them.
    const QString inputs = results_.mid(1, kInputBoxCount).join(QStringLiteral("; "));
    const QString note = tr("上一次试算的结果，不是当前的（%1）").arg(inputs);
    for (const auto& [widget, control] : placed_) {
        if (control->role.kind != Role::Result)
            continue;
        QPalette pal = widget->palette();
        const QColor colour = FixedColour(control->foreground, pal);
        pal.setColor(QPalette::WindowText, current ? colour : Dimmed(colour, FixedColour(control->background, pal)));
        widget->setPalette(pal);
        // A design aid's tooltip is the label's description while it is
        // current.
        const QString aid = widget->toolTip();
        widget->setAccessibleDescription(current ? aid : aid.isEmpty() ? note : note + u'\n' + aid);
    }
}

void CalculatorWindow::keyPressEvent(QKeyEvent* event)
{
    // The window-wide keys of menu entries that cannot act yet reach here
    // unhandled: said quietly at the focused control, with the entry's reason.
    for (const QAction* action : {picture_->operatingRangeAction(), picture_->lossesAction(), list_->saveAction(),
                                  picture_->printReportAction()}) {
        if (!action->isEnabled() && action->shortcuts().contains(QKeySequence(event->keyCombination()))) {
            if (QWidget* focus = focusWidget())
                SayQuietly(*focus, action->statusTip());
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void CalculatorWindow::clearRecords()
{
    if (UserModalBoxOpen())
        return;
    list_->clearUndoably();
}

QString CalculatorWindow::NotANumberNotice(const QLineEdit& box)
{
    const QString typed = box.text();
    const QString quoted = typed.size() > kQuotedChars ? typed.left(kQuotedChars) + QChar(0x2026) : typed;
    return tr("%1：“%2”不是数字").arg(box.accessibleName(), quoted);
}

void CalculatorWindow::setMessagePresenter(MessagePresenter presenter) { presenter_ = std::move(presenter); }
void CalculatorWindow::setClock(Clock& clock) { clock_ = &clock; }
void CalculatorWindow::setCloseHandler(CloseHandler handler) { closeHandler_ = std::move(handler); }
void CalculatorWindow::setCloseQuery(CloseQuery query) { closeQuery_ = std::move(query); }

std::array<QString, kInputBoxCount> CalculatorWindow::inputTexts() const
{
    std::array<QString, kInputBoxCount> texts;
    std::transform(inputs_.begin(), inputs_.end(), texts.begin(), [](const QLineEdit* box) { return box->text(); });
    return texts;
}

void CalculatorWindow::setInputTexts(const std::array<QString, kInputBoxCount>& texts)
{
    for (std::size_t i = 0; i < texts.size(); ++i)
        inputs_[i]->setText(texts[i]);
}

std::optional<std::array<QString, kInputBoxCount>> CalculatorWindow::completedInputs() const
{
    if (!lossesSubject_)
        return std::nullopt;
    return lossesSubject_->inputs;
}

QString CalculatorWindow::layoutTitle() const { return LayoutText(layout_.title); }

void CalculatorWindow::setJournal(RecordJournal& journal)
{
    journal_ = &journal;
    AddHistoryEntry(*this, *list_, journal);
}

QStringList CalculatorWindow::recordLines() const { return list_->lines(); }

QMargins CalculatorWindow::outerFrame() const { return appliedFrame_; }

void CalculatorWindow::applyOuterSize()
{
    const QMargins f = appliedFrame_;
    const int w = outerWidth_ ? TwipsToPixels(*outerWidth_) - f.left() - f.right() : fullClient_.width();
    const int h = outerHeight_ ? TwipsToPixels(*outerHeight_) - f.top() - f.bottom() : fullClient_.height();
    fullClient_ = QSize(std::max(w, 1), std::max(h, 1));
    applyFit();
}

// The client area at full size where it fits the screen; otherwise the
// contents scaled down until it fits, and below the smallest scale the
// contents at that scale in a scroll area as large as the screen allows.
void CalculatorWindow::applyFit()
{
    const QRect area = AvailableArea(screen());
    const ContentFit fit = FitContent(fullClient_, appliedFrame_, area);
    if (fit.scale != scale_)
        scaleContents(fit.scale);
    const QSize scaled(ScaledDown(fullClient_.width(), fit.scale), ScaledDown(fullClient_.height(), fit.scale));
    if (!fit.scrolls) {
        if (scroller_) {
            scroller_->takeWidget()->setParent(this);
            delete scroller_;
            scroller_ = nullptr;
            contents_->show();
            applyTabOrder();
        }
        contents_->setGeometry(QRect(QPoint(0, 0), scaledExtent().expandedTo(scaled)));
        setFixedSize(scaled);
        KeepPlaced(*this);
        showOnlyWhatFits(scaled);
        return;
    }
    if (!scroller_) {
        scroller_ = new QScrollArea(this);
        scroller_->setObjectName(QStringLiteral("ContentsScroller"));
        scroller_->setFrameShape(QFrame::NoFrame);
        scroller_->setWidget(contents_);
        scroller_->show();
        applyTabOrder();
    }
    // As much of the scaled contents as the screen has room for, with room
    // for the scroll bars that this takes.
    contents_->setFixedSize(scaled);
    const QSize room = area.size().shrunkBy(appliedFrame_);
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller_);
    QSize client(std::min(scaled.width(), room.width()), std::min(scaled.height(), room.height()));
    for (int pass = 0; pass < 2; ++pass) {
        if (scaled.width() > client.width())
            client.setHeight(std::min(scaled.height() + bar, room.height()));
        if (scaled.height() > client.height() - (scaled.width() > client.width() ? bar : 0))
            client.setWidth(std::min(scaled.width() + bar, room.width()));
    }
    setFixedSize(client);
    KeepPlaced(*this);
    scroller_->setGeometry(rect());
    showOnlyWhatFits(scaled);
}

// What the window does with a control that lies outside its client area as
// sized now (the compact window's list, Clear records and schematic): one
// wholly outside is hidden, which changes nothing on screen; one that shows
// too little to show a focus ring in (the schematic's edge) keeps its look
// but takes no focus and is not showing to assistive technology. Tab passes
// both by; once the client area reaches them they take their places in the
// tab order again.
void CalculatorWindow::showOnlyWhatFits(QSize client)
{
    const QRect area(QPoint(0, 0), client);
    for (const auto& [widget, control] : placed_) {
        if (control->parent != Parent::Window)
            continue;
        const QRect shown = area.intersected(widget->geometry());
        widget->setVisible(!shown.isEmpty());
        if (TakesFocus(control->kind)) {
            const bool inView = shown.width() >= kLeastShownPixels && shown.height() >= kLeastShownPixels;
            // Every control kind that takes the focus takes it by Tab and click.
            widget->setFocusPolicy(inView ? Qt::StrongFocus : Qt::NoFocus);
            if (widget == picture_)
                picture_->setInView(inView);
        }
    }
}

// The designed client area and every control on it, at the contents'
// scale: the picture box of a table may reach past the designed area.
QSize CalculatorWindow::scaledExtent() const
{
    QSize extent = ScaledTwipsRect(0, 0, layout_.clientWidth, layout_.clientHeight, scale_).size();
    for (const auto& [widget, control] : placed_)
        if (control->parent == Parent::Window)
            extent = extent.expandedTo(QSize(widget->geometry().right() + 1, widget->geometry().bottom() + 1));
    return extent;
}

void CalculatorWindow::scaleContents(double scale)
{
    scale_ = scale;
    const QFont dialog = ScaledFont(FontFor(FontStyle::Dialog), scale);
    setFont(dialog);
    for (const auto& [widget, control] : placed_) {
        const QRect designed = ScaledTwipsRect(control->left, control->top, control->width, control->height, scale);
        if (auto* label = qobject_cast<PictureLabel*>(widget))
            label->place(designed, ScaledTwipsRect(0, 0, control->growsToWidth, 0, scale).width());
        else
            widget->setGeometry(designed);
        if (control->font != FontStyle::Dialog || control->parent == Parent::Picture)
            widget->setFont(ScaledFont(FontFor(control->font), scale));
    }
    picture_->setScale(scale);
    aids_->place();
    for (QLineEdit* edit : inputs_)
        FitInputBox(*edit, dialog);
}

// Once the window manager has framed the window its real frame replaces the
// estimate, and sizes set by code are applied again with it. Returns whether
// the frame is known.
bool CalculatorWindow::adoptRealFrame()
{
    const QWindow* window = windowHandle();
    if (!shownOnce_ || !window)
        return false;
    const QMargins real = window->frameMargins();
    if (real.isNull())
        return false;
    if (real != appliedFrame_) {
        const QPoint frameTopLeft = clientTopLeft() - QPoint(real.left(), real.top());
        appliedFrame_ = real;
        if (outerHeight_ || outerWidth_)
            applyOuterSize();
        placeFrame(frameTopLeft);
    } else if (placedClient_ && geometry().topLeft() != *placedClient_) {
        // Moved while the window manager framed it, not by the user: back
        // to where this window put itself.
        placeFrame(*placedClient_ - QPoint(real.left(), real.top()));
    }
    return true;
}

// The frame arrives from the window manager some time after the window is
// mapped, with no event of its own: look for it a few times, until it holds.
void CalculatorWindow::watchForFrame()
{
    auto* timer = new QTimer(this);
    timer->setInterval(kFramePollInterval);
    connect(timer, &QTimer::timeout, this, [this, timer, tries = 0, steady = 0, last = QMargins()]() mutable {
        const bool known = adoptRealFrame();
        const bool inPlace = !placedClient_ || geometry().topLeft() == *placedClient_;
        steady = known && inPlace && appliedFrame_ == last ? steady + 1 : 0;
        last = appliedFrame_;
        if (steady >= kFrameSteadyTries || ++tries >= kFramePollTries) {
            placedClient_.reset();
            timer->deleteLater();
        }
    });
    timer->start();
}

// The window manager re-frames a window as it moves or resizes it (the
// fit's new size included), and its frame as first read may have been a
// passing one: look again once the events of the change are handled.
void CalculatorWindow::followFrame()
{
    if (!shownOnce_ || frameCheckQueued_)
        return;
    frameCheckQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        frameCheckQueued_ = false;
        adoptRealFrame();
    });
}

void CalculatorWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    followFrame();
}

void CalculatorWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    followFrame();
}

QPoint CalculatorWindow::screenOrigin() const
{
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().topLeft() : QPoint();
}

void CalculatorWindow::requestClose() { closeHandler_(); }

void CalculatorWindow::setUpCopying()
{
    QAction* copyResults = picture_->copyResultsAction();
    QAction* copyPicture = picture_->copyPictureAction();
    copyResults->setEnabled(false);
    copyPicture->setEnabled(false);
    connect(copyResults, &QAction::triggered, this, [this] {
        if (!UserModalBoxOpen())
            QGuiApplication::clipboard()->setText(ResultsText());
    });
    connect(copyPicture, &QAction::triggered, this, [this] {
        if (!UserModalBoxOpen())
            QGuiApplication::clipboard()->setPixmap(picture_->grabWithLabels());
    });
    QAction* operatingRange = picture_->operatingRangeAction();
    operatingRange->setEnabled(false);
    // Entries that cannot act yet say why in their status tips.
    SayWhyWhileDisabled(*copyResults, tr("试算完成后才有结果可复制"));
    SayWhyWhileDisabled(*copyPicture, tr("试算完成后才有结果可复制"));
    SayWhyWhileDisabled(*operatingRange, tr("试算完成后才能查看工作范围"));
    SayWhyWhileDisabled(*list_->saveAction(), tr("没有试算记录可保存"));
    connect(operatingRange, &QAction::triggered, this, &CalculatorWindow::openOperatingRange);
    picture_->lossesAction()->setEnabled(false);
    SayWhyWhileDisabled(*picture_->lossesAction(), tr("试算完成后才能查看损耗与温度"));
    connect(picture_->lossesAction(), &QAction::triggered, this, &CalculatorWindow::openLosses);
    // The report entries act once a calculation completed, as the
    // operating range does.
    for (QAction* report : {picture_->exportReportAction(), picture_->printReportAction()}) {
        report->setEnabled(false);
        SayWhyWhileDisabled(*report, tr("试算完成后才能生成报告"));
        connect(operatingRange, &QAction::enabledChanged, report, &QAction::setEnabled);
    }
}

void CalculatorWindow::openOperatingRange()
{
    if (!completed_ || UserModalBoxOpen())
        return;
    makeOperatingRange();
    operatingRange_->show();
    operatingRange_->raise();
    operatingRange_->activateWindow();
}

void CalculatorWindow::openLosses()
{
    if (!lossesSubject_ || UserModalBoxOpen())
        return;
    if (!losses_) {
        // The losses follow the envelope's Vin min: given (by a design
        // file), it is the operating-range window's, made unseen.
        if (envelopeParameters_.vinMinTyped)
            makeOperatingRange();
        losses_ = new LossesWindow(this);
        losses_->setSubject(*lossesSubject_);
        losses_->setParameterTexts(lossParameters_);
        connect(losses_, &LossesWindow::parameterTextsChanged, this, &CalculatorWindow::parametersChanged);
        losses_->followRange(operatingRange_);
    }
    losses_->show();
    losses_->raise();
    losses_->activateWindow();
}

void CalculatorWindow::makeOperatingRange()
{
    if (operatingRange_)
        return;
    operatingRange_ = new OperatingRangeWindow(this);
    operatingRange_->setInputTexts(envelopeParameters_);
    connect(operatingRange_, &OperatingRangeWindow::inputTextsChanged, this, &CalculatorWindow::parametersChanged);
    operatingRange_->setDesign(envelopeDesign_, EnvelopeContext{product_.product, envelopeTargets_});
    if (losses_)
        losses_->followRange(operatingRange_);
}

EnvelopeInputTexts CalculatorWindow::envelopeParameters() const
{
    return operatingRange_ ? operatingRange_->inputTexts() : envelopeParameters_;
}

void CalculatorWindow::setEnvelopeParameters(const EnvelopeInputTexts& parameters)
{
    if (operatingRange_)
        return operatingRange_->setInputTexts(parameters);
    envelopeParameters_ = parameters;
    Q_EMIT parametersChanged();
}

LossParameterTexts CalculatorWindow::lossParameters() const
{
    return losses_ ? losses_->parameterTexts() : lossParameters_;
}

void CalculatorWindow::setLossParameters(const LossParameterTexts& parameters)
{
    if (losses_)
        return losses_->setParameterTexts(parameters);
    lossParameters_ = parameters;
    Q_EMIT parametersChanged();
}

// The results for copying, from the design itself.
void CalculatorWindow::keepResults(const Design& design)
{
    const auto utf8 = [](std::string_view t) { return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())); };
    const auto number = [](double v) { return QString::fromStdString(NumberToText(v)); };

    results_ = QStringList{utf8(product_.product)};
    for (std::size_t i = 0; i < inputs_.size(); ++i) {
        const QString typed = inputs_[i]->text();
        const TargetField& target = kTargetFields[i];
        results_.append(TargetName(target) + QLatin1Char(':')
                        + (typed.isEmpty() ? QString() : QLatin1Char(' ') + typed + utf8(target.shownUnit)));
    }
    for (const DesignField* field : FieldsBySignalPath())
        if (HasField(product_, *field))
            results_.append(FieldName(*field) + QStringLiteral(": ") + number(ShownValue(*field, design))
                            + utf8(field->shownUnit));
    const DesignAidsTexts aids = DesignAidsTextsFor(design.aids);
    results_.append(aids.lines());

    picture_->copyResultsAction()->setEnabled(true);
    picture_->copyPictureAction()->setEnabled(true);
}

QString CalculatorWindow::ResultsText() const
{
    QString text;
    for (const QString& line : results_)
        text += line + QLatin1Char('\n');
    return text;
}

void CalculatorWindow::closeEvent(QCloseEvent* event)
{
    // A close request ends the program, once the design files agree.
    if (closeQuery_ && !closeQuery_()) {
        event->ignore();
        return;
    }
    event->accept();
    requestClose();
}

void CalculatorWindow::showEvent(QShowEvent* event)
{
    if (!shownOnce_) {
        shownOnce_ = true;
        PlaceFrame(*this, CentredTopLeft(size().grownBy(appliedFrame_), screen()), appliedFrame_);
        placedClient_ = geometry().topLeft();
    }
    QWidget::showEvent(event);
    const bool frameKnown = adoptRealFrame();
    if (placedClient_ || !frameKnown)
        watchForFrame();
}


} // namespace ledbuck::ui
