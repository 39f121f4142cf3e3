#include "windows/design_document.h"

#include "jsonl_runner.h"
#include "shortest_double.h"
#include "value_text.h"
#include "platform/plain_message_box.h"
#include "platform/user_modal_filter.h"
#include "records/record_file.h"
#include "windows/calculator_window.h"
#include "windows/schematic_picture.h"
#include "windows/window_parts.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace ledbuck::ui {

namespace {

constexpr const char* kSuffix = "ledbuck"; // of a design file, without its full stop
constexpr const char* kRecentKey = "Designs/recent"; // absolute paths, newest first

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString FilterText() { return DesignFiles::tr("ledbuck 设计 (*.ledbuck)"); }

QString AskOpenPath(QWidget* parent) { return AskOpenFilePath(parent, DesignFiles::tr("打开设计"), FilterText()); }

QString AskSavePath(QWidget* parent, const QString& name)
{
    return AskSaveFilePath(parent, DesignFiles::tr("保存设计"), name, FilterText(), QString::fromLatin1(kSuffix));
}

void ShowDesignFailure(QWidget* parent, const QString& text)
{
    const UserModalScope open;
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(ApplicationTitle()), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    // Modal to the user, not to Qt, so that closing the window underneath
    // still ends the program (see UserModalFilter).
    ExecUserModal(box);
}

DesignFiles::CloseAnswer AskSaveOrDiscard(QWidget* parent, const QString& fileName)
{
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(ApplicationTitle()),
                    DesignFiles::tr("设计“%1”已修改。\n要保存修改吗？").arg(fileName),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Save)->setText(DesignFiles::tr("保存"));
    box.button(QMessageBox::Discard)->setText(DesignFiles::tr("不保存"));
    box.button(QMessageBox::Cancel)->setText(DesignFiles::tr("取消"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    // An answer other than the two (the program ending meanwhile) keeps
    // the design.
    switch (ExecUserModal(box)) {
    case QMessageBox::Save: return DesignFiles::CloseAnswer::Save;
    case QMessageBox::Discard: return DesignFiles::CloseAnswer::Discard;
    default: return DesignFiles::CloseAnswer::Cancel;
    }
}

// The one local .ledbuck file a drag carries, or empty.
QString DroppedDesign(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return {};
    const QUrl url = data->urls().constFirst();
    if (!url.isLocalFile())
        return {};
    const QString path = url.toLocalFile();
    return QFileInfo(path).suffix().compare(QLatin1String(kSuffix), Qt::CaseInsensitive) == 0 ? path : QString();
}

// A window of the program that takes dropped designs: any but boxes,
// dialogs, menus and tooltips.
bool TakesDrops(const QWidget& window)
{
    const Qt::WindowType type = window.windowType();
    return window.isWindow() && !qobject_cast<const QDialog*>(&window)
        && (type == Qt::Window || type == Qt::Tool || type == Qt::SplashScreen);
}

std::array<QString, kInputBoxCount> TextsOf(const DesignDocument& doc)
{
    std::array<QString, kInputBoxCount> texts;
    std::transform(doc.texts.begin(), doc.texts.end(), texts.begin(),
                   [](const std::string& t) { return QString::fromStdString(t); });
    return texts;
}

// A parameter's number as a box shows it: as the program shows numbers
// where that reads back as the same number, else in the fewest digits that
// do.
QString BoxText(double value)
{
    const std::string shown = NumberToText(value);
    if (TextToNumber(shown) == value)
        return QString::fromStdString(shown);
    char text[kShortestDoubleRoom];
    return QString::fromLatin1(text, WriteShortestDouble(text, value) - text);
}

// The boxes of the operating-range window for a document's envelope: each
// value given, Vin min as typed (not following Vin max); without an
// envelope, the boxes as a new window has them.
EnvelopeInputTexts EnvelopeTextsOf(const std::optional<EnvelopeInputValues>& values)
{
    EnvelopeInputTexts inputs;
    if (!values)
        return inputs;
    inputs.vinMinTyped = true;
    for (std::size_t i = 0; i < kEnvelopeInputCount; ++i)
        if (const std::optional<double>& v = (*values)[i])
            inputs.texts[i] = BoxText(*v);
    return inputs;
}

LossParameterTexts LossTextsOf(const std::optional<LossParameterValues>& values)
{
    LossParameterTexts texts;
    if (values)
        for (std::size_t i = 0; i < kLossParameterCount; ++i)
            if (const std::optional<double>& v = (*values)[i])
                texts[i] = BoxText(*v);
    return texts;
}

// The line of the open's message for a member the windows could not take.
QString ProblemText(const ParameterProblem& p)
{
    const QString object = FromUtf8(p.object), member = FromUtf8(p.member), value = FromUtf8(p.value);
    switch (p.kind) {
    case ParameterProblem::Kind::NotANumber:
        return DesignFiles::tr("“%1”中的“%2”为 %3，不是数字").arg(object, member, value);
    case ParameterProblem::Kind::Unknown:
        return DesignFiles::tr("“%1”中的“%2”为 %3：没有这个参数").arg(object, member, value);
    case ParameterProblem::Kind::NotForProduct:
        return DesignFiles::tr("“%1”中的“%2”为 %3：该产品没有此参数").arg(object, member, value);
    }
    return {};
}

// The windows' parameters as a document's members: each box that is not
// blank, its number, or its text where it holds no number (which no file
// holds, so that such a design differs from its file); a box that holds no
// number is named in wrong.
struct ParameterMembers {
    std::optional<OrderedJson> envelope;
    std::optional<OrderedJson> losses;
    QStringList wrong; // "window's "box": "text""
};

QString WrongBox(const QWidget* window, const QLineEdit* box, std::string_view key, const QString& text)
{
    const QString where = window ? window->windowTitle() : QString();
    return DesignFiles::tr("%1的“%2”：“%3”").arg(where, box ? box->accessibleName() : FromUtf8(key), text.trimmed());
}

// The envelope is written where the document had one or a box was changed
// from its default (Vin min typed, another box filled in); the losses
// likewise.
ParameterMembers MembersOf(const CalculatorWindow& window, bool hadEnvelope, bool hadLosses)
{
    ParameterMembers members;
    const EnvelopeInputTexts envelope = window.envelopeParameters();
    const bool envelopeChanged = envelope.vinMinTyped
        || std::any_of(envelope.texts.begin() + 1, envelope.texts.end(), [](const QString& t) { return !t.trimmed().isEmpty(); });
    if (hadEnvelope || envelopeChanged) {
        const OperatingRangeWindow* range = window.operatingRangeWindow();
        EnvelopeInputValues values;
        std::vector<std::pair<std::size_t, QString>> notNumbers;
        for (std::size_t i = 0; i < kEnvelopeInputCount; ++i) {
            const BoxNumber read = ReadBox(envelope.texts[i]);
            values[i] = read.value;
            if (!read.ok) {
                notNumbers.emplace_back(i, envelope.texts[i]);
                members.wrong += WrongBox(range, range ? range->input(EnvelopeInputRole(i)) : nullptr,
                                          kEnvelopeInputKeys[i], envelope.texts[i]);
            }
        }
        OrderedJson object = EnvelopeObject(values);
        for (const auto& [i, text] : notNumbers)
            object[std::string(kEnvelopeInputKeys[i])] = text.toStdString();
        members.envelope = std::move(object);
    }

    const LossParameterTexts losses = window.lossParameters();
    const bool mosfet = window.product().externalMosfet;
    const auto taken = [mosfet](const LossParameterRow& s) { return mosfet || !s.mosfetOnly; };
    const bool lossesChanged = std::any_of(kLossParameters.begin(), kLossParameters.end(), [&](const LossParameterRow& s) {
        return taken(s) && !losses[static_cast<std::size_t>(s.parameter)].trimmed().isEmpty();
    });
    if (hadLosses || lossesChanged) {
        const LossesWindow* lossesWindow = window.lossesWindow();
        LossParameterValues values{};
        std::vector<std::pair<const LossParameterRow*, QString>> notNumbers;
        for (const LossParameterRow& s : kLossParameters) {
            if (!taken(s))
                continue;
            const QString& text = losses[static_cast<std::size_t>(s.parameter)];
            const BoxNumber read = ReadBox(text);
            values[static_cast<std::size_t>(s.parameter)] = read.value;
            if (!read.ok) {
                notNumbers.emplace_back(&s, text);
                members.wrong += WrongBox(lossesWindow, lossesWindow ? lossesWindow->parameterBox(s.parameter) : nullptr,
                                          s.key, text);
            }
        }
        OrderedJson object = LossesObject(values);
        for (const auto& [s, text] : notNumbers)
            object[std::string(s->key)] = text.toStdString();
        members.losses = std::move(object);
    }
    return members;
}

} // namespace

DesignFiles::DesignFiles(CalculatorFor calculatorFor)
    : calculatorFor_(std::move(calculatorFor))
    , presenter_(ShowDesignFailure)
    , openDialog_(AskOpenPath)
    , saveDialog_(AskSavePath)
    , closeQuestion_(AskSaveOrDiscard)
{
    // Drags pass here for every window of the program: a design dropped on
    // an input box opens rather than landing in it as text.
    qApp->installEventFilter(this);
}

DesignFiles::~DesignFiles() = default;

void DesignFiles::attach(CalculatorWindow& window)
{
    if (std::find(windows_.begin(), windows_.end(), &window) != windows_.end())
        return;
    windows_.push_back(&window);
    SchematicPicture* picture = window.picture();
    connect(picture->openDesignAction(), &QAction::triggered, this, [this, &window] {
        if (!UserModalBoxOpen())
            askAndOpen(&window);
    });
    connect(picture->saveDesignAction(), &QAction::triggered, this, [this, &window] {
        if (!UserModalBoxOpen())
            save(window);
    });
    connect(picture->saveDesignAsAction(), &QAction::triggered, this, [this, &window] {
        if (!UserModalBoxOpen())
            saveAs(window);
    });
    connect(picture->recentDesignsMenu(), &QMenu::aboutToShow, this, [this, &window] { fillRecentMenu(window); });
    fillRecentMenu(window);
    connect(&window, &CalculatorWindow::inputsChanged, this, [this, &window] { updateTitle(window); });
    connect(&window, &CalculatorWindow::parametersChanged, this, [this, &window] { updateTitle(window); });
    connect(&window, &QObject::destroyed, this, [this, &window] {
        std::erase(windows_, &window);
        kept_.erase(&window);
    });
    window.setCloseQuery([this, &window] { return mayClose(&window); });
    window.setAcceptDrops(true);
}

void DesignFiles::fillRecentMenu(CalculatorWindow& window)
{
    QMenu* menu = window.picture()->recentDesignsMenu();
    menu->clear();
    const QStringList files = recentFiles();
    if (files.isEmpty()) {
        menu->addAction(tr("（没有）"))->setEnabled(false);
        return;
    }
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        QAction* entry = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        entry->setStatusTip(QDir::toNativeSeparators(path));
        entry->setToolTip(entry->statusTip());
        connect(entry, &QAction::triggered, this, [this, path, &window] {
            if (!UserModalBoxOpen())
                openFile(path, &window);
        });
    }
    menu->setToolTipsVisible(true);
}

void DesignFiles::askAndOpen(QWidget* parent)
{
    const QString path = openDialog_(parent);
    if (!path.isEmpty())
        openFile(path, parent);
}

CalculatorWindow* DesignFiles::openFile(const QString& path, QWidget* parent)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const DesignRead read = ReadDesignFile(FileSystemPath(absolute));
    if (!read.document) {
        presenter_(parent, tr("无法打开设计“%1”：\n%2").arg(QDir::toNativeSeparators(absolute), FromUtf8(read.error)));
        return nullptr;
    }
    // The reader takes only products of the registry.
    const ProductWindow* product = FindProductWindow(read.document->product);
    if (!product)
        return nullptr;
    CalculatorWindow& window = calculatorFor_(*product);
    attach(window);
    if (!askToKeep(window))
        return nullptr;
    // The file's parameters as the windows take them; what they cannot
    // take is said once the design shows, and the design compared without it.
    const DesignParameters parameters = ParametersOf(*read.document);
    DesignDocument opened = *read.document;
    opened.envelope.reset();
    opened.losses.reset();
    if (parameters.envelope)
        opened.envelope = EnvelopeObject(*parameters.envelope);
    if (parameters.losses)
        opened.losses = LossesObject(*parameters.losses);
    kept_[&window] = Kept{absolute, opened};
    window.setInputTexts(TextsOf(*read.document));
    window.setEnvelopeParameters(EnvelopeTextsOf(parameters.envelope));
    window.setLossParameters(LossTextsOf(parameters.losses));
    updateTitle(window);
    remember(absolute);
    window.show();
    window.raise();
    window.activateWindow();
    window.calculate();
    if (!parameters.problems.empty()) {
        QStringList lines;
        for (const ParameterProblem& p : parameters.problems)
            lines += ProblemText(p);
        presenter_(&window, tr("设计“%1”已打开，但以下参数无法填入，已略过：\n%2")
                                .arg(QDir::toNativeSeparators(absolute), lines.join(u'\n')));
    }
    if (opened_)
        opened_(window);
    return &window;
}

// Before the window's design is replaced or closed: true when it may go
// (saved, discarded, or nothing to lose).
bool DesignFiles::askToKeep(CalculatorWindow& window)
{
    if (!differs(window))
        return true;
    switch (closeQuestion_(&window, QFileInfo(filePath(window)).fileName())) {
    case CloseAnswer::Save: return save(window);
    case CloseAnswer::Discard: return true;
    case CloseAnswer::Cancel: break;
    }
    return false;
}

bool DesignFiles::mayClose(QWidget*)
{
    for (CalculatorWindow* window : std::vector(windows_))
        if (!askToKeep(*window))
            return false;
    return true;
}

bool DesignFiles::save(CalculatorWindow& window)
{
    const QString path = filePath(window);
    return path.isEmpty() ? saveAs(window) : writeTo(window, path);
}

// A design whose parameters are not all numbers is not saved: the file
// would not give what the windows show.
bool DesignFiles::parametersWritable(CalculatorWindow& window)
{
    const auto it = kept_.find(&window);
    const bool kept = it != kept_.end();
    const ParameterMembers members =
        MembersOf(window, kept && it->second.saved.envelope, kept && it->second.saved.losses);
    if (members.wrong.isEmpty())
        return true;
    presenter_(&window, tr("无法保存设计：以下参数不是数字：\n%1").arg(members.wrong.join(u'\n')));
    return false;
}

bool DesignFiles::saveAs(CalculatorWindow& window)
{
    if (!parametersWritable(window))
        return false;
    QString name = QFileInfo(filePath(window)).completeBaseName();
    if (name.isEmpty()) // a product's name may hold a slash: RQ4870/RQ4871
        name = FromUtf8(window.product().product).replace(QLatin1Char('/'), QLatin1Char('-'));
    const QString path = saveDialog_(&window, name);
    return !path.isEmpty() && writeTo(window, QFileInfo(path).absoluteFilePath());
}

DesignDocument DesignFiles::documentOf(const CalculatorWindow& window) const
{
    DesignDocument doc;
    if (const auto it = kept_.find(&window); it != kept_.end())
        doc = it->second.saved;
    doc.product = std::string(window.product().product);
    const std::array<QString, kInputBoxCount> texts = window.inputTexts();
    std::transform(texts.begin(), texts.end(), doc.texts.begin(), [](const QString& t) { return t.toStdString(); });
    ParameterMembers members = MembersOf(window, doc.envelope.has_value(), doc.losses.has_value());
    doc.envelope = std::move(members.envelope);
    doc.losses = std::move(members.losses);
    // What the file said it was saved by and its results are the writer's.
    doc.savedBy.reset();
    doc.results.reset();
    return doc;
}

bool DesignFiles::writeTo(CalculatorWindow& window, const QString& path)
{
    if (!parametersWritable(window))
        return false;
    const DesignDocument doc = documentOf(window);
    SystemClock clock;
    const std::string answer = RunJsonLine(RequestLineOf(doc), window.product(), clock);
    const std::string text = DesignDocumentText(
        doc, SavedBy("ledbuck", QCoreApplication::applicationVersion().toStdString()), OrderedJson::parse(answer));
    if (const std::optional<std::string> failed = WriteDesignFileAtomically(FileSystemPath(path), text)) {
        presenter_(&window, tr("无法保存设计到“%1”：\n%2").arg(QDir::toNativeSeparators(path), FromUtf8(*failed)));
        return false;
    }
    kept_[&window] = Kept{path, doc};
    // Vin min as saved: it no longer follows Vin max, as when the file is
    // opened again.
    if (EnvelopeInputTexts envelope = window.envelopeParameters(); doc.envelope && !envelope.vinMinTyped) {
        envelope.vinMinTyped = true;
        window.setEnvelopeParameters(envelope);
    }
    updateTitle(window);
    remember(path);
    return true;
}

QString DesignFiles::filePath(const CalculatorWindow& window) const
{
    const auto it = kept_.find(&window);
    return it == kept_.end() ? QString() : it->second.path;
}

bool DesignFiles::differs(const CalculatorWindow& window) const
{
    const auto it = kept_.find(&window);
    if (it == kept_.end())
        return false;
    DesignDocument saved = it->second.saved;
    saved.savedBy.reset();
    saved.results.reset();
    return documentOf(window) != saved;
}

// "name.ledbuck[*] - title": the mark shows while the design differs.
void DesignFiles::updateTitle(CalculatorWindow& window)
{
    const QString path = filePath(window);
    if (path.isEmpty()) {
        window.setWindowTitle(window.layoutTitle());
        return;
    }
    window.setWindowTitle(QFileInfo(path).fileName() + QStringLiteral("[*] - ") + window.layoutTitle());
    window.setWindowModified(differs(window));
}

QStringList DesignFiles::recentFiles() const
{
    QString notice;
    const std::unique_ptr<QSettings> settings = OpenProgramSettings(notice);
    return settings ? settings->value(QString::fromLatin1(kRecentKey)).toStringList() : QStringList();
}

void DesignFiles::remember(const QString& path)
{
    QString notice;
    const std::unique_ptr<QSettings> settings = OpenProgramSettings(notice);
    if (!settings)
        return;
    QStringList files = settings->value(QString::fromLatin1(kRecentKey)).toStringList();
    files.removeAll(path);
    files.prepend(path);
    settings->setValue(QString::fromLatin1(kRecentKey), files.mid(0, kRecentDesigns));
}

bool DesignFiles::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Show) {
        // Every window of the program takes drops, the operating-range and
        // losses windows too.
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && TakesDrops(*widget))
            widget->setAcceptDrops(true);
        return false;
    }
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* drop = static_cast<QDropEvent*>(event);
    if (!widget || !TakesDrops(*widget->window()))
        return false;
    const QString path = DroppedDesign(drop->mimeData());
    if (path.isEmpty())
        return false;
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop && !UserModalBoxOpen()) {
        // Opened once the drag has ended: the open may ask or say a failure
        // in a box, which must not wait inside the drag.
        QPointer<QWidget> at = widget->window();
        QMetaObject::invokeMethod(this, [this, path, at] { openFile(path, at.data()); }, Qt::QueuedConnection);
    }
    return true;
}

} // namespace ledbuck::ui
