#include "mainwin/markuppaste.h"

#include "fade/markupreader.h"
#include "mainwin/markuppastebar.h"
#include "mainwin/pastedmarkup.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPromise>
#include <QThreadPool>
#include <QValidator>
#include <algorithm>
#include <memory>

namespace {

QString formName(ReadForm form)
{
    switch (form) {
    case ReadForm::MiniMessage:
        return MarkupPaste::tr("MiniMessage");
    case ReadForm::Legacy:
        return MarkupPaste::tr("Legacy");
    case ReadForm::Bbcode:
        return MarkupPaste::tr("BBCode");
    case ReadForm::Html:
        return MarkupPaste::tr("HTML");
    case ReadForm::Json:
        return MarkupPaste::tr("JSON");
    case ReadForm::Ansi:
        return MarkupPaste::tr("ANSI");
    case ReadForm::Auto:
    case ReadForm::Plain:
        break;
    }
    return MarkupPaste::tr("Plain");
}

// The text as the input takes it: line breaks become spaces as in any paste.
QString asInputText(const QLineEdit *input, QString text)
{
    if (const QValidator *validator = input->validator()) {
        int pos = 0;
        if (validator->validate(text, pos) != QValidator::Acceptable)
            validator->fixup(text);
    }
    return text;
}

// The input's own Paste: named so by newer Qt, known by its key's text after a tab before.
bool isPasteAction(const QAction *action)
{
    const QString keys = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    return action->objectName() == QLatin1String("edit-paste") ||
           (!keys.isEmpty() && action->text().endsWith(QLatin1Char('\t') + keys));
}

QString notesOf(const MarkupReading &reading)
{
    if (reading.notes.empty())
        return {};
    const QLocale locale;
    const ReadNote &first = reading.notes.front();
    const size_t more = reading.notes.size() - 1 + reading.notesLeftOut;
    QString notes = MarkupPaste::tr("Not read, kept as text: %1 (at byte %2).")
                        .arg(QString::fromStdString(first.message), locale.toString(first.offset));
    if (more > 0)
        notes +=
            QLatin1Char(' ') + MarkupPaste::tr("%1 more such places.").arg(locale.toString(more));
    return notes;
}

} // namespace

MarkupPaste::MarkupPaste(QLineEdit *input, std::function<WindowControls()> controls,
                         QWidget *window)
    : QObject(window)
    , m_input(input)
    , m_controls(std::move(controls))
    , m_bar(new MarkupPasteBar(window))
    , m_read(new QAction(tr("&Read colors from code"), window))
    , m_watcher(new QFutureWatcher<std::optional<FadeFit>>(this))
{
    m_read->setObjectName(QStringLiteral("actReadColors"));
    m_read->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    m_read->setStatusTip(tr("Read the input's text as colored code and offer its colors."));
    window->addAction(m_read);
    connect(m_read, &QAction::triggered, this, &MarkupPaste::readInput);
    connect(m_watcher, &QFutureWatcherBase::finished, this, &MarkupPaste::fitFound);
    connect(m_bar, &MarkupPasteBar::useClicked, this, &MarkupPaste::use);
    connect(m_bar, &MarkupPasteBar::keepClicked, this, &MarkupPaste::keep);
    connect(m_bar, &MarkupPasteBar::dismissed, this, &MarkupPaste::dismiss);
    m_input->installEventFilter(this);
}

bool MarkupPaste::eventFilter(QObject *watched, QEvent *event)
{
    // The input is asked only for a key or a menu: while it is torn down it still gets events,
    // but is no line edit any more.
    const QEvent::Type type = event->type();
    if (watched != m_input || (type != QEvent::KeyPress && type != QEvent::ContextMenu) ||
        m_input->isReadOnly())
        return QObject::eventFilter(watched, event);
    if (type == QEvent::ContextMenu) {
        showContextMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    return static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste) && offerClipboard();
}

// The input's own menu, its Paste going through the offer, and the command to read the input.
void MarkupPaste::showContextMenu(const QPoint &globalPos)
{
    QMenu *menu = m_input->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction *action : menu->actions()) {
        if (!isPasteAction(action))
            continue;
        disconnect(action, &QAction::triggered, m_input, nullptr);
        connect(action, &QAction::triggered, this, [this] {
            if (!offerClipboard())
                m_input->paste();
        });
    }
    menu->addSeparator();
    menu->addAction(m_read);
    menu->popup(globalPos);
}

bool MarkupPaste::offerClipboard()
{
    return offer(QGuiApplication::clipboard()->text(), Origin::Paste);
}

void MarkupPaste::readInput()
{
    if (!offer(m_input->text(), Origin::Input)) {
        m_pending.reset();
        m_bar->offer(tr("No colored code found in the input."), false, false);
    }
}

bool MarkupPaste::offer(const QString &markup, Origin origin)
{
    if (markup.isEmpty() || markup.size() > pastedmarkup::longestReadMarkup)
        return false;
    const std::string utf8 = markup.toStdString();
    const ReadForm form = markupreader::detectForm(utf8);
    if (form == ReadForm::Plain)
        return false;
    MarkupReading reading = markupreader::read(utf8, form);
    if (!pastedmarkup::hasColors(reading))
        return false;

    Pending pending;
    pending.origin = origin;
    pending.markup = markup;
    pending.text = asInputText(m_input, QString::fromStdString(reading.text));
    pending.form = reading.form;
    pending.format = pastedmarkup::formatOf(reading.form, utf8);
    pending.characters = reading.characterCount();
    pending.selectionStart =
        m_input->hasSelectedText() ? m_input->selectionStart() : m_input->cursorPosition();
    pending.selectionLength = int(m_input->selectedText().size());
    pending.notes = notesOf(reading);
    pending.decorations.assign(reading.decorations.begin(), reading.decorations.end());
    pending.fitting = true;
    m_pending = std::move(pending);

    // The fit may take long for a long text: a worker finds it while the window goes on.
    auto promise = std::make_shared<QPromise<std::optional<FadeFit>>>();
    m_watcher->setFuture(promise->future());
    promise->start();
    QThreadPool::globalInstance()->start([promise, colors = std::move(reading.colors)] {
        promise->addResult(refitColors(colors));
        promise->finish();
    });
    showOffer();
    return true;
}

void MarkupPaste::fitFound()
{
    if (!m_pending || !m_pending->fitting || m_watcher->future().resultCount() == 0)
        return;
    m_pending->fitting = false;
    m_pending->fit = m_watcher->future().result();
    showOffer();
}

void MarkupPaste::showOffer()
{
    const Pending &pending = *m_pending;
    const QLocale locale;
    const QString form = formName(pending.form);
    const QString characters = locale.toString(pending.characters);
    const bool keep = pending.origin == Origin::Paste;
    QString message;
    if (pending.fitting) {
        message = tr("%1 code found, %2 characters: finding its gradient…").arg(form, characters);
    } else if (!pending.fit) {
        message = tr("%1 code found, but no colors in it.").arg(form);
    } else {
        const size_t colors =
            pending.fit->startColor == pending.fit->endColor && pending.fit->via.empty()
                ? 1
                : pending.fit->via.size() + 2;
        message = colors == 1
                      ? tr("%1 code found, %2 characters in one color: use its text and colors?")
                            .arg(form, characters)
                      : tr("%1 code found, %2 characters in a gradient of %3 colors: use its text "
                           "and colors?")
                            .arg(form, characters, locale.toString(colors));
    }
    if (!pending.notes.isEmpty())
        message += QLatin1Char(' ') + pending.notes;
    m_bar->offer(message, !pending.fitting && pending.fit, keep);
}

void MarkupPaste::use()
{
    if (!m_pending || !m_pending->fit)
        return;
    const Pending pending = *std::exchange(m_pending, std::nullopt);
    m_bar->hide();
    m_input->setFocus(Qt::OtherFocusReason);
    emit accepted(
        pending.text,
        pastedmarkup::withFit(m_controls(), *pending.fit, pending.format, pending.decorations),
        tr("colors read from code"));
}

void MarkupPaste::keep()
{
    if (!m_pending)
        return;
    const Pending pending = *std::exchange(m_pending, std::nullopt);
    m_bar->hide();
    // The paste goes in where it would have gone, through the input's own undo; the button's
    // click took the selection away.
    if (pending.origin == Origin::Paste) {
        const int length = int(m_input->text().size());
        const int start = std::min(pending.selectionStart, length);
        m_input->setSelection(start, std::min(pending.selectionLength, length - start));
        m_input->insert(pending.markup);
    }
    m_input->setFocus(Qt::OtherFocusReason);
}

void MarkupPaste::dismiss()
{
    m_pending.reset();
    m_bar->hide();
    m_input->setFocus(Qt::OtherFocusReason);
}
