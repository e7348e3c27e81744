/*
 * Reads the integer Xft.dpi value from the root window's resource text, fetched afresh from the
 * server on every call, and recognises the events after which a caller would read it again.
 */
#include "x11resources.h"

#include "x11connection.h"

#include <QByteArray>
#include <QGuiApplication>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace platform::x11 {

namespace {

QByteArray resources(xcb_connection_t *c)
{
    QByteArray text;
    uint32_t offset = 0;
    for (;;) {
        // Offset and length count 4-byte units, so one request brings at most 32768 bytes: a text
        // of 40000 takes a second, from unit 8192, for the other 7232.
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply {
            xcb_get_property_reply(c,
                                   xcb_get_property(c, 0, rootOf(c), XCB_ATOM_RESOURCE_MANAGER,
                                                    XCB_ATOM_STRING, offset / 4, 8192),
                                   nullptr),
            &std::free};
        // A property that is not set has format 0 and ends here with empty text; a failure midway
        // keeps the pieces already read.
        if (!reply || reply->format != 8 || reply->type != XCB_ATOM_STRING)
            return text;
        const int length = xcb_get_property_value_length(reply.get());
        text.append(static_cast<const char *>(xcb_get_property_value(reply.get())), length);
        offset += uint32_t(length);
        if (reply->bytes_after == 0)
            return text;
    }
}

} // namespace

// xrdb writes the database as "name:\tvalue" lines, and Qt's xcb plugin
// matches the line as written: the same match here reads what Qt read.
std::optional<int> resourceDpi()
{
    xcb_connection_t *c = connection();
    if (!c)
        return std::nullopt;
    for (const QByteArray &line : resources(c).split('\n')) {
        if (!line.startsWith("Xft.dpi:\t"))
            continue;
        bool ok = false;
        // The prefix is 9 bytes, tab included. A value such as "96.5" is no integer, so the search
        // goes on to later lines.
        const int dpi = line.mid(9).trimmed().toInt(&ok);
        if (ok && dpi > 0)
            return dpi;
    }
    return std::nullopt;
}

bool isResourcesChange(const void *xcbEvent)
{
    const auto *event = static_cast<const xcb_generic_event_t *>(xcbEvent);
    // The mask drops the bit that marks an event sent by a client.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *notify = static_cast<const xcb_property_notify_event_t *>(xcbEvent);
    xcb_connection_t *c = connection();
    return c && notify->atom == XCB_ATOM_RESOURCE_MANAGER && notify->window == rootOf(c);
}

} // namespace platform::x11
