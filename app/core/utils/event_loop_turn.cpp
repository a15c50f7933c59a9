#include "core/utils/event_loop_turn.h"

#include <QCoreApplication>
#include <QList>
#include <QThread>

#include <coroutine>

namespace vesk {

namespace {

// A place in the line of those waiting. It lives in the waiting coroutine's frame: a frame
// destroyed while it waits takes it off the line.
class Ticket {
public:
    Ticket() = default;
    Ticket(const Ticket &) = delete;
    Ticket &operator=(const Ticket &) = delete;
    ~Ticket();

    std::coroutine_handle<> caller;
};

// Those waiting for a turn, oldest first, and whether the next turn is already asked for.
struct Turns {
    QList<Ticket *> waiting;
    const QCoreApplication *askedOf = nullptr; // the application whose loop runs the next turn
};

Turns &turns()
{
    static Turns state; // the application's thread only
    return state;
}

Ticket::~Ticket()
{
    turns().waiting.removeOne(this);
}

void askForTurn();

// Copied by the coroutine machinery, so it only points at its ticket.
class TurnAwaiter {
public:
    explicit TurnAwaiter(Ticket &ticket)
        : m_ticket(&ticket)
    {
    }

    [[nodiscard]] bool await_ready() const
    {
        const QCoreApplication *application = QCoreApplication::instance();
        return !application || QThread::currentThread() != application->thread();
    }
    void await_suspend(std::coroutine_handle<> caller) const
    {
        m_ticket->caller = caller;
        turns().waiting.append(m_ticket);
        askForTurn();
    }
    void await_resume() const { }

private:
    Ticket *m_ticket;
};

// A posted call runs in the next turn (calls posted while posted calls run wait for the turn
// after), and resumes the oldest waiting; the next is resumed in the turn after.
void askForTurn()
{
    Turns &state = turns();
    if (state.waiting.isEmpty() || (state.askedOf && state.askedOf == QCoreApplication::instance()))
        return;
    state.askedOf = QCoreApplication::instance();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            Turns &now = turns();
            now.askedOf = nullptr;
            if (now.waiting.isEmpty())
                return;
            const std::coroutine_handle<> next = now.waiting.takeFirst()->caller;
            askForTurn();
            next.resume();
        },
        Qt::QueuedConnection);
}

} // namespace

QCoro::Task<void> nextEventLoopTurn()
{
    Ticket ticket;
    co_await TurnAwaiter(ticket);
}

} // namespace vesk
