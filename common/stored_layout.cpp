#include "stored_layout.h"

#include <QDataStream>
#include <QIODevice>

namespace StoredLayout {
namespace {

// Reads what QDataStream wrote, with the ranges a sound layout keeps; a read past the end or
// out of range fails, and every later one too.
class BlobReader {
public:
    explicit BlobReader(const QByteArray& bytes) : in(bytes) {}

    bool ok() const { return good && in.status() == QDataStream::Ok; }
    bool atEnd() const { return ok() && in.atEnd(); }
    int remaining() const { return ok() ? int(in.device()->size() - in.device()->pos()) : 0; }

    quint8 byte() { return read<quint8>(); }
    quint16 word() { return read<quint16>(); }
    quint32 unsignedInt() { return read<quint32>(); }
    qint32 integer() { return read<qint32>(); }

    // An integer within first..last; a value outside fails the read.
    qint32 integerIn(qint32 first, qint32 last) { return checked(integer(), first, last); }
    quint8 byteIn(quint8 first, quint8 last) { return quint8(checked(byte(), first, last)); }
    qint32 extent() { return integerIn(-kMaxExtent, kMaxExtent); }
    // A byte that is 0 or `flag`; true when it is `flag`.
    bool flagByte(quint8 flag) {
        const quint8 value = byte();
        if (value != 0 && value != flag) good = false;
        return value == flag;
    }
    void fail() { good = false; }

    // A QString: its byte length (0xffffffff for a null string), then UTF-16 units.
    void skipString() {
        const quint32 length = unsignedInt();
        if (length == 0xffffffffu) return;
        if (length % 2 != 0 || length > quint32(remaining())) good = false;
        if (good) in.skipRawData(int(length));
    }

    // A QRect as left, top, right and bottom.
    QRect rect() {
        const qint32 left = extent();
        const qint32 top = extent();
        const qint32 right = extent();
        const qint32 bottom = extent();
        const qint64 width = qint64(right) - left + 1;
        const qint64 height = qint64(bottom) - top + 1;
        if (width < 0 || width > kMaxExtent || height < 0 || height > kMaxExtent) good = false;
        return ok() ? QRect(QPoint(left, top), QPoint(right, bottom)) : QRect();
    }

private:
    template <typename T>
    T read() {
        T value = 0;
        if (ok()) in >> value;
        return ok() ? value : T(0);
    }
    qint64 checked(qint64 value, qint64 first, qint64 last) {
        if (value < first || value > last) good = false;
        return value;
    }

    QDataStream in;
    bool good = true;
};

// QMainWindow's markers and limits.
constexpr qint32 kStateVersionMarker = 0xff;
constexpr quint8 kDockAreaMarker = 0xfd;
constexpr quint8 kFloatingTabsMarker = 0xf9;
constexpr quint8 kToolBarMarker = 0xfe;
constexpr quint8 kToolBarMarkerEx = 0xfc;
constexpr quint8 kSequenceMarker = 0xfc;
constexpr quint8 kTabMarker = 0xfa;
constexpr quint8 kWidgetMarker = 0xfb;
constexpr int kDockAreaCount = 4;
// Dock groups nest a level per split; no layout a user can make nests this deep.
constexpr int kMaxNesting = 32;

constexpr quint8 kFloatingFlag = 0x02;

// A docked item's position and size, then two extents Qt writes but does not read back.
void ReadItemPlace(BlobReader& in) {
    in.extent();
    in.extent();
    in.integer();
    in.integer();
}

// A floating dock widget's x, y, width and height.
void ReadFloatingGeometry(BlobReader& in) {
    in.extent();
    in.extent();
    in.integerIn(0, kMaxExtent);
    in.integerIn(0, kMaxExtent);
}

// One dock area's items: dock widgets and nested groups.
bool ReadDockGroup(BlobReader& in, int depth) {
    if (depth > kMaxNesting) return false;
    const quint8 marker = in.byte();
    if (marker != kSequenceMarker && marker != kTabMarker) return false;
    const qint32 currentTab = marker == kTabMarker ? in.integer() : -1;
    in.byteIn(Qt::Horizontal, Qt::Vertical);
    const qint32 count = in.integerIn(0, in.remaining());
    if (currentTab < -1 || currentTab >= count) return false;
    for (qint32 i = 0; i < count && in.ok(); ++i) {
        const quint8 itemMarker = in.byte();
        if (itemMarker == kWidgetMarker) {
            in.skipString();
            const bool floating = in.byteIn(0, 3) & kFloatingFlag;
            if (floating) {
                ReadFloatingGeometry(in);
            } else {
                ReadItemPlace(in);
            }
        } else if (itemMarker == kSequenceMarker) {
            ReadItemPlace(in);
            if (!ReadDockGroup(in, depth + 1)) return false;
        } else {
            return false;
        }
    }
    return in.ok();
}

bool ReadDockAreas(BlobReader& in) {
    const qint32 areas = in.integerIn(0, kDockAreaCount);
    for (qint32 i = 0; i < areas && in.ok(); ++i) {
        in.integerIn(0, kDockAreaCount - 1);
        in.extent();
        in.extent();
        if (!ReadDockGroup(in, 0)) return false;
    }
    in.extent();  // the central widget's size
    in.extent();
    for (int corner = 0; corner < 4; ++corner) {
        const qint32 area = in.integer();
        const bool dockArea = area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea ||
                              area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea;
        if (!dockArea) in.fail();
    }
    return in.ok();
}

bool ReadToolBarLines(BlobReader& in, bool extended) {
    const qint32 lines = in.integerIn(0, in.remaining());
    for (qint32 line = 0; line < lines && in.ok(); ++line) {
        in.integerIn(0, kDockAreaCount - 1);
        const qint32 count = in.integerIn(0, in.remaining());
        for (qint32 i = 0; i < count && in.ok(); ++i) {
            in.skipString();
            in.byteIn(0, 3);  // shown, vertical
            in.extent();      // position
            in.extent();      // preferred size
            in.unsignedInt();
            if (extended) in.unsignedInt();
        }
    }
    return in.ok();
}

// One part of a main-window state, after its marker.
bool ReadStatePart(BlobReader& in, quint8 marker) {
    switch (marker) {
        case kDockAreaMarker:
            return ReadDockAreas(in);
        case kFloatingTabsMarker:
            in.rect();
            return ReadDockGroup(in, 0);
        case kToolBarMarker:
        case kToolBarMarkerEx:
            return ReadToolBarLines(in, marker == kToolBarMarkerEx);
        default:
            return false;
    }
}

constexpr quint32 kGeometryMagic = 0x1D9D0CB;

// True when `area` is at least as wide and as high as `rect`.
bool Holds(const QRect& area, const QRect& rect) {
    return rect.width() <= area.width() && rect.height() <= area.height();
}

// `rect` cut to the size of `area` where it is larger, then moved inside it.
QRect Within(const QRect& rect, const QRect& area) {
    const QSize size = rect.size().boundedTo(area.size());
    const QPoint topLeft(qBound(area.left(), rect.left(), area.right() + 1 - size.width()),
                         qBound(area.top(), rect.top(), area.bottom() + 1 - size.height()));
    return QRect(topLeft, size);
}

// The bytes QWidget::saveGeometry writes for `geometry`.
QByteArray GeometryBytes(const WindowGeometry& geometry) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << kGeometryMagic << geometry.majorVersion << geometry.minorVersion << geometry.frame
        << geometry.normal << geometry.screen
        << quint8(geometry.maximized ? Qt::WindowMaximized : 0)
        << quint8(geometry.fullScreen ? Qt::WindowFullScreen : 0);
    if (geometry.majorVersion >= 2) out << geometry.screenWidth;
    if (geometry.majorVersion >= 3) out << geometry.placed;
    return bytes;
}

}  // namespace

std::optional<QList<int>> SplitterSizes(const QByteArray& state, int paneCount) {
    BlobReader in(state);
    in.integerIn(0xff, 0xff);
    in.integerIn(0, 1);  // the versions Qt writes
    if (in.unsignedInt() != quint32(paneCount)) return std::nullopt;
    QList<int> sizes;
    for (int i = 0; i < paneCount && in.ok(); ++i) sizes << in.integerIn(0, kMaxExtent);
    if (!in.ok()) return std::nullopt;
    return sizes;
}

std::optional<WindowGeometry> ReadGeometry(const QByteArray& geometry) {
    BlobReader in(geometry);
    if (in.unsignedInt() != kGeometryMagic) return std::nullopt;
    WindowGeometry read;
    read.majorVersion = in.word();
    read.minorVersion = in.word();  // Qt takes every minor version
    if (read.majorVersion < 1 || read.majorVersion > 3) return std::nullopt;
    read.frame = in.rect();
    read.normal = in.rect();
    read.screen = in.integerIn(-1, 255);
    read.maximized = in.flagByte(Qt::WindowMaximized);
    read.fullScreen = in.flagByte(Qt::WindowFullScreen);
    if (read.majorVersion >= 2) read.screenWidth = in.integerIn(0, kMaxExtent);
    if (read.majorVersion >= 3) read.placed = in.rect();
    if (!in.ok()) return std::nullopt;
    return read;
}

bool IsSoundGeometry(const QByteArray& geometry) { return ReadGeometry(geometry).has_value(); }

std::optional<QByteArray> GeometryWithin(const QByteArray& geometry, const QRect& available,
                                         int screenWidth) {
    std::optional<WindowGeometry> read = ReadGeometry(geometry);
    if (!read || available.isEmpty()) return std::nullopt;
    const bool sameScreenWidth = read->majorVersion < 2 || read->screenWidth == screenWidth;
    if (sameScreenWidth && Holds(available, read->frame) && Holds(available, read->normal) &&
        Holds(available, read->placed))
        return geometry;
    read->frame = Within(read->frame, available);
    read->normal = Within(read->normal, available);
    if (read->majorVersion >= 3) read->placed = Within(read->placed, available);
    // Qt refuses a geometry written on a screen of another width; cut to this one, it is
    // this screen's.
    if (read->majorVersion >= 2) read->screenWidth = screenWidth;
    return GeometryBytes(*read);
}

bool IsSoundWindowState(const QByteArray& state, int version) {
    BlobReader in(state);
    if (in.integer() != kStateVersionMarker || in.integer() != version || !in.ok()) return false;
    bool dockAreas = false;
    bool toolBars = false;
    while (in.ok() && !in.atEnd()) {
        const quint8 marker = in.byte();
        if (!ReadStatePart(in, marker)) return false;
        dockAreas |= marker == kDockAreaMarker;
        toolBars |= marker == kToolBarMarker || marker == kToolBarMarkerEx;
    }
    // Qt writes both parts, also for a window with neither docks nor tool bars.
    return in.atEnd() && dockAreas && toolBars;
}

}  // namespace StoredLayout
