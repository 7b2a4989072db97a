#include "common/ui/WindowManagerHints.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>
#include <xcb/xcb.h>

namespace {

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

template <class T>
using Reply = std::unique_ptr<T, FreeDeleter>;

xcb_connection_t* x11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::vector<xcb_atom_t> atomList(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property)
{
    std::vector<xcb_atom_t> atoms;
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, 1024), nullptr));
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        atoms.assign(data, data + xcb_get_property_value_length(reply.get()) / 4);
    }
    return atoms;
}

void setAtomList(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                 const std::vector<xcb_atom_t>& atoms)
{
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_ATOM, 32, uint32_t(atoms.size()),
                        atoms.data());
}

void include(std::vector<xcb_atom_t>& atoms, xcb_atom_t atom, bool wanted)
{
    const auto found = std::find(atoms.begin(), atoms.end(), atom);
    if (wanted && found == atoms.end() && atom != XCB_ATOM_NONE)
        atoms.push_back(atom);
    else if (!wanted && found != atoms.end())
        atoms.erase(found);
}

// The EWMH request to add or remove two states of a mapped window.
void askState(xcb_connection_t* connection, xcb_window_t window, bool add, xcb_atom_t first, xcb_atom_t second)
{
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!geometry)
        return;
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = internAtom(connection, "_NET_WM_STATE");
    event.data.data32[0] = add ? 1 : 0;
    event.data.data32[1] = first;
    event.data.data32[2] = second;
    event.data.data32[3] = 1;  // asked by an application
    xcb_send_event(connection, 0, geometry->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

// The widths of the frame the window manager puts around a window: left, right, top, bottom.
std::array<int, 4> frameExtents(xcb_connection_t* connection, xcb_window_t window)
{
    std::array<int, 4> extents{};
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, window, internAtom(connection, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4),
        nullptr));
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 16) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
        for (size_t i = 0; i < 4; ++i)
            extents[i] = int(data[i]);
    }
    return extents;
}

// What one window asks for: written before each of its maps, and asked of the window manager
// again each time it takes the window on. A window hidden and shown again at once may be
// mapped before the manager has let go of it; letting go, the manager wipes the states that
// the window had put up for its new map.
class FrameHints : public QObject, public QAbstractNativeEventFilter {
public:
    static constexpr const char* Name = "WindowManagerHints";

    FrameHints(QWidget* window, xcb_connection_t* connection)
        : QObject(window), window_(window), wmState_(internAtom(connection, "WM_STATE"))
    {
        setObjectName(QLatin1String(Name));
        window->installEventFilter(this);
        if (QCoreApplication* application = QCoreApplication::instance())
            application->installNativeEventFilter(this);
    }
    ~FrameHints() override
    {
        if (QCoreApplication* application = QCoreApplication::instance())
            application->removeNativeEventFilter(this);
    }
    FrameHints(const FrameHints&) = delete;
    FrameHints& operator=(const FrameHints&) = delete;

    // The states of a mapped window, asked of the window manager.
    void AskOfManager(xcb_connection_t* connection) const
    {
        const auto id = xcb_window_t(window_->winId());
        askState(connection, id, Above, internAtom(connection, "_NET_WM_STATE_ABOVE"),
                 internAtom(connection, "_NET_WM_STATE_STAYS_ON_TOP"));
        if (Frame && *Frame != WindowFrame::Main)
            askState(connection, id, true, internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                     internAtom(connection, "_NET_WM_STATE_SKIP_PAGER"));
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t" || window_->internalWinId() == 0)
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
        // The manager puts WM_STATE on a window when it takes it on.
        if (change->window == xcb_window_t(window_->internalWinId()) && change->atom == wmState_ &&
            change->state == XCB_PROPERTY_NEW_VALUE) {
            if (xcb_connection_t* connection = x11Connection())
                AskOfManager(connection);
            if (FramePlace) {
                // Qt's account of the frame may still be empty: the client area goes where the
                // manager's frame extents put it.
                const QPoint place = *FramePlace;
                FramePlace.reset();
                if (xcb_connection_t* connection = x11Connection()) {
                    const auto extents = frameExtents(connection, change->window);
                    window_->setGeometry(QRect(place + QPoint(extents[0], extents[2]), window_->size()));
                }
            }
        }
        return false;
    }

    static FrameHints* of(QWidget* window)
    {
        if (auto* hints = window->findChild<QObject*>(QLatin1String(Name), Qt::FindDirectChildrenOnly))
            return static_cast<FrameHints*>(hints);
        return new FrameHints(window, x11Connection());
    }

    std::optional<WindowFrame> Frame;
    bool Above = false;
    std::optional<QPoint> FramePlace;  // asked for again once the manager has framed the window

    // The state property of a window the window manager does not manage (yet): it reads the
    // property when it maps the window.
    void WriteBeforeMap(xcb_connection_t* connection) const
    {
        const auto id = xcb_window_t(window_->winId());
        const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
        if (state == XCB_ATOM_NONE)
            return;
        if (Frame == WindowFrame::TitleOnly) {
            // The first type the window manager knows is taken: openbox gives a toolbar no
            // minimise and, at a fixed size, no maximise; a dialog is the fallback.
            const std::vector<xcb_atom_t> type = {internAtom(connection, "_NET_WM_WINDOW_TYPE_TOOLBAR"),
                                                  internAtom(connection, "_NET_WM_WINDOW_TYPE_DIALOG")};
            setAtomList(connection, id, internAtom(connection, "_NET_WM_WINDOW_TYPE"), type);
        }
        // Qt merges its own states into what it finds on the window at its map, so the property
        // is changed, never replaced.
        std::vector<xcb_atom_t> atoms = atomList(connection, id, state);
        const bool offTaskbar = Frame && *Frame != WindowFrame::Main;
        include(atoms, internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"), offTaskbar);
        include(atoms, internAtom(connection, "_NET_WM_STATE_SKIP_PAGER"), offTaskbar);
        include(atoms, internAtom(connection, "_NET_WM_STATE_ABOVE"), Above);
        include(atoms, internAtom(connection, "_NET_WM_STATE_STAYS_ON_TOP"), Above);
        // A window withdrawn while minimised keeps the hidden state the manager gave it, and the
        // manager maps it iconic again by it: shown, the window is to be seen.
        include(atoms, internAtom(connection, "_NET_WM_STATE_HIDDEN"), window_->isMinimized());
        setAtomList(connection, id, state, atoms);
        xcb_flush(connection);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Sent before the native window is mapped; a spontaneous one comes when a minimised
        // window returns, which the window manager has kept.
        if (watched == window_ && event->type() == QEvent::Show && !event->spontaneous()) {
            if (xcb_connection_t* connection = x11Connection())
                WriteBeforeMap(connection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* window_;
    xcb_atom_t wmState_;
};

bool managed(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_atom_t wmState = internAtom(connection, "WM_STATE");
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, wmState, wmState, 0, 2), nullptr));
    return reply && xcb_get_property_value_length(reply.get()) > 0;
}

// The ICCCM state the window manager gives a window: iconic while minimised.
bool iconic(xcb_connection_t* connection, xcb_window_t window)
{
    constexpr uint32_t IconicState = 3;
    const xcb_atom_t wmState = internAtom(connection, "WM_STATE");
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, wmState, wmState, 0, 2), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return false;
    return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get())) == IconicState;
}

}  // namespace

void SetWindowFrame(QWidget* window, WindowFrame frame)
{
    if (window == nullptr || x11Connection() == nullptr)
        return;
    FrameHints::of(window)->Frame = frame;
}

QMargins FrameMargins(const QWidget* window)
{
    xcb_connection_t* connection = x11Connection();
    if (connection == nullptr || window->internalWinId() == 0) {
        const QRect frame = window->frameGeometry();
        const QRect client = window->geometry();
        return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                frame.bottom() - client.bottom()};
    }
    const auto extents = frameExtents(connection, xcb_window_t(window->internalWinId()));
    return {extents[0], extents[2], extents[1], extents[3]};
}

void MoveFrame(QWidget* window, QPoint frameTopLeft)
{
    if (window == nullptr)
        return;
    window->move(frameTopLeft);
    if (x11Connection() != nullptr && window->frameGeometry() == window->geometry())
        FrameHints::of(window)->FramePlace = frameTopLeft;
}

void SetStaysOnTop(QWidget* window, bool topmost)
{
    if (window == nullptr)
        return;
    window->overrideWindowFlags(window->windowFlags().setFlag(Qt::WindowStaysOnTopHint, topmost));
    xcb_connection_t* connection = x11Connection();
    if (connection == nullptr) {
        window->winId();  // the native window must exist to carry the hint
        if (QWindow* handle = window->windowHandle())
            handle->setFlag(Qt::WindowStaysOnTopHint, topmost);
        return;
    }
    FrameHints* hints = FrameHints::of(window);
    hints->Above = topmost;
    if (!window->isVisible())
        return;  // written at the next map
    if (!managed(connection, xcb_window_t(window->winId())))
        hints->WriteBeforeMap(connection);  // mapped a moment ago: the manager has yet to read it
    hints->AskOfManager(connection);
}

void RestoreNormalState(QWidget* window)
{
    if (window == nullptr)
        return;
    constexpr Qt::WindowStates notNormal = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    if (window->windowState() & notNormal)
        window->setWindowState(window->windowState() & ~notNormal);
    // Qt's account of the state can miss the window manager's iconify (seen after the stays-on-top
    // state was asked of a window on show): a window that Qt has on show but the server holds
    // iconic is mapped again, which the manager takes as a request to restore it (ICCCM 4.1.4).
    xcb_connection_t* connection = x11Connection();
    if (connection == nullptr || !window->isVisible() || window->internalWinId() == 0)
        return;
    const auto id = xcb_window_t(window->internalWinId());
    if (iconic(connection, id)) {
        xcb_map_window(connection, id);
        xcb_flush(connection);
    }
}

void ShowInNormalState(QWidget* window)
{
    if (window == nullptr)
        return;
    RestoreNormalState(window);
    window->show();
}
