#pragma once

// Needs Qt6::GuiPrivate: the platform's own accessibility switch.
#include <QAccessible>
#include <QStringList>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace TestSupport {

/// What a screen reader is sent while it lives, from source (from every object when null): text
/// changes as "at:removed>added", and changes of the description.
struct HeardEvents
{
    explicit HeardEvents(const QObject *source = nullptr)
        : m_source(source)
    {
        heard = this;
        // Events go out only while a reader listens, which the platform tells.
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        m_previous = QAccessible::installUpdateHandler(&HeardEvents::record);
    }
    ~HeardEvents()
    {
        QAccessible::installUpdateHandler(m_previous);
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
        heard = nullptr;
    }
    HeardEvents(const HeardEvents &) = delete;
    HeardEvents &operator=(const HeardEvents &) = delete;

    static void record(QAccessibleEvent *event)
    {
        if (heard->m_source && event->object() != heard->m_source)
            return;
        if (event->type() == QAccessible::TextUpdated) {
            auto *update = static_cast<QAccessibleTextUpdateEvent *>(event);
            heard->texts << QStringLiteral("%1:%2>%3")
                                .arg(update->changePosition())
                                .arg(update->textRemoved(), update->textInserted());
        } else if (event->type() == QAccessible::TextInserted) {
            auto *insert = static_cast<QAccessibleTextInsertEvent *>(event);
            heard->texts << QStringLiteral("%1:>%2")
                                .arg(insert->changePosition())
                                .arg(insert->textInserted());
        } else if (event->type() == QAccessible::TextRemoved) {
            auto *remove = static_cast<QAccessibleTextRemoveEvent *>(event);
            heard->texts << QStringLiteral("%1:%2>")
                                .arg(remove->changePosition())
                                .arg(remove->textRemoved());
        } else if (event->type() == QAccessible::DescriptionChanged) {
            ++heard->descriptionChanges;
        }
    }

    static inline HeardEvents *heard = nullptr;
    QStringList texts;
    int descriptionChanges = 0;

private:
    const QObject *m_source;
    QAccessible::UpdateHandler m_previous;
};

} // namespace TestSupport
