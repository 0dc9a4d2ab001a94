#include "platform/ui/ScreenMode.h"

#include <QGuiApplication>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace {

struct SavedMode {
    bool switched = false;
    SizeID size = 0;
    Rotation rotation = 0;
    short rate = 0;
};

SavedMode gSaved;

bool IsX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Runs fn with the display, the root window and the screen configuration; -1 when there is none.
template <typename Fn>
int WithScreenConfig(Fn fn)
{
    if (!IsX11())
        return -1;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return -1;
    int eventBase = 0, errorBase = 0;
    int result = -1;
    if (XRRQueryExtension(display, &eventBase, &errorBase)) {
        const Window root = DefaultRootWindow(display);
        if (XRRScreenConfiguration* config = XRRGetScreenInfo(display, root)) {
            result = fn(display, root, config);
            XRRFreeScreenConfigInfo(config);
        }
    }
    XCloseDisplay(display);
    return result;
}

int FindSize(XRRScreenConfiguration* config, int width, int height)
{
    int count = 0;
    XRRScreenSize* sizes = XRRConfigSizes(config, &count);
    for (int i = 0; i < count; i++)
        if (sizes[i].width == width && sizes[i].height == height)
            return i;
    return -1;
}

}  // namespace

int ScreenModeCanSwitch(int width, int height)
{
    return WithScreenConfig([&](Display*, Window, XRRScreenConfiguration* config) {
               return FindSize(config, width, height);
           }) >= 0
        ? 1
        : 0;
}

int ScreenModeSwitch(int width, int height)
{
    return WithScreenConfig([&](Display* display, Window root, XRRScreenConfiguration* config) {
        const int size = FindSize(config, width, height);
        if (size < 0)
            return -1;
        SavedMode saved;
        saved.size = XRRConfigCurrentConfiguration(config, &saved.rotation);
        saved.rate = XRRConfigCurrentRate(config);
        if (XRRSetScreenConfigAndRate(display, config, root, size, saved.rotation, saved.rate, CurrentTime) !=
            0)
            return -1;
        saved.switched = true;
        gSaved = saved;
        return 0;
    });
}

void ScreenModeRestore()
{
    if (!gSaved.switched)
        return;
    WithScreenConfig([](Display* display, Window root, XRRScreenConfiguration* config) {
        return XRRSetScreenConfigAndRate(display, config, root, gSaved.size, gSaved.rotation, gSaved.rate,
                                         CurrentTime);
    });
    gSaved.switched = false;
}
