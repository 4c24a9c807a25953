/* The C interface of libzentel.so: one videotex terminal per process.
 *
 * The library owns no window. The host creates one, forwards its events to the exports below
 * and provides the few services of a window through a ZentelHost: its title, posting a message
 * back to it, the pixels of its client area and their repaint, watching the line's descriptor,
 * a one-shot timer, message boxes, the mouse cursor shape, the selection rectangle and
 * confining the mouse.
 *
 * Calling order: BTXINIT once after loading; BTXNEWSIZE on every size change; BTXSETUPWINDOW
 * when the window exists; then the events (paint, characters, keys, mouse, line readable,
 * decode message, the timer every 500 ms); BTXLOGOFF and BTXDONE when the window closes.
 * BTXDONE returns at once: what the hang-up still has to send (the modem's guard pauses)
 * goes out on a thread of the library, which calls nothing of the host; a dial of the next
 * terminal waits for it, and unloading the library finishes it.
 * BTXINIT and BTXDONE come in pairs; the library may stay loaded in between. Every call is
 * made from the host's one thread and returns without waiting for the line: pauses and echo
 * waits are served by later calls (the host's timer and the line's notifications).
 *
 * A character of BTXWMCHAR (wParam) is a Windows-1252 byte below 0x100 and a Unicode code
 * point from 0x100 on; "*" and "#" go out as the initiator and terminator, letters beyond
 * ASCII in their CEPT form, and a character without one is refused with a beep.
 *
 * Texts are Windows-1252 bytes. "Length-prefixed" texts are one length byte followed by up to
 * 255 bytes; the ones returned live in the library until the next call that returns one.
 *
 * The host binds by name (dlsym) or by ordinal through ZENTEL_ORDINALS: entry n - 1 is the
 * export of ordinal n, in the order of the declarations below. */
#ifndef ZENTEL_ZENTEL_H
#define ZENTEL_ZENTEL_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ZENTEL_API __attribute__((visibility("default")))

/* Messages the library posts to the host (ZentelHost.postMessage). */
enum {
    ZENTEL_MSG_DECODE = 0x0469,          /* answer with BTXONEBTXMSG */
    ZENTEL_MSG_LOGON_FINISHED = 0x046E,  /* an input prompt after the log-on */
    ZENTEL_MSG_CELL_CLICKED = 0x1666,    /* mouse action 1: lParam column | row << 16 */
    ZENTEL_MSG_SELECTION = 0x1667        /* mouse action 2: lParam column | row << 16,
                                            wParam the width in cells */
};

/* Virtual keys that BTXWMKEY acts on (message wParam), the values of the old platform. */
enum {
    ZENTEL_VK_END = 0x23,
    ZENTEL_VK_HOME = 0x24,
    ZENTEL_VK_LEFT = 0x25,
    ZENTEL_VK_UP = 0x26,
    ZENTEL_VK_RIGHT = 0x27,
    ZENTEL_VK_DOWN = 0x28,
    ZENTEL_VK_F5 = 0x74,
    ZENTEL_VK_F6 = 0x75,
    ZENTEL_VK_F7 = 0x76,
    ZENTEL_VK_F8 = 0x77
};

/* Mouse cursor shapes (ZentelHost.setCursor). */
enum { ZENTEL_CURSOR_ARROW = 0, ZENTEL_CURSOR_HAND = 1, ZENTEL_CURSOR_WAIT = 2 };

/* Pixels to draw into (the "device context"): 0xAARRGGBB, rows `stride` pixels apart. */
typedef struct ZentelSurface {
    uint32_t* pixels;
    int32_t width;
    int32_t height;
    int32_t stride;
} ZentelSurface;

/* A forwarded event. Characters and keys read wParam; the mouse move reads lParam's low
 * word (x) and high word (y), both in client pixels. */
typedef struct ZentelMessage {
    uint16_t message;
    uint16_t wParam;
    uint32_t lParam;
} ZentelMessage;

/* What the host provides; `user` is handed back to every call. A function may be null when
 * the host has no use for it. The structure must stay valid until BTXDONE. */
typedef struct ZentelHost {
    void* user;
    /* The window title (Windows-1252). */
    void (*setTitle)(void* user, const char* title);
    /* Queue the message to the window; it is handled later from the event loop. */
    void (*postMessage)(void* user, uint16_t message, uint16_t wParam, uint32_t lParam);
    /* The pixels of the client area, or null when the window has none yet. */
    ZentelSurface* (*surface)(void* user);
    /* The library has drawn into the surface's rectangle: show it. */
    void (*repaint)(void* user, int32_t x, int32_t y, int32_t width, int32_t height);
    /* Call BTXSERINPUT whenever this descriptor is readable; -1: stop watching. */
    void (*watchDescriptor)(void* user, int32_t fd);
    /* Call BTXTIMER once after `ms` milliseconds (besides the 500 ms tick). */
    void (*startTimer)(void* user, int32_t ms);
    /* A message box with the exclamation icon and an OK button (Windows-1252 texts). */
    void (*messageBox)(void* user, const char* text, const char* caption);
    void (*setCursor)(void* user, int32_t shape);
    /* The selection rectangle in client pixels; right <= left: none. */
    void (*focusRect)(void* user, int32_t left, int32_t top, int32_t right, int32_t bottom);
    /* Keep the mouse inside this rectangle of client pixels; width 0: free it. */
    void (*confineMouse)(void* user, int32_t x, int32_t y, int32_t width, int32_t height);

    /* The fonts the installation ships, looked for after $DOMORA_FONT_DIR and the user's
     * font folder (null: only those two). */
    const char* fontDirectory;
    /* The installation directory: telesoftware is received into its "tsw" folder (null:
     * transparent data is dropped). */
    const char* installDirectory;
    /* "HOST:PORT" of a centre that sends raw CEPT over TCP, used instead of the modem on the
     * configured COM port (null or empty: the modem). */
    const char* tcpServer;
    /* A typed character was refused (it has no videotex form). */
    void (*beep)(void* user);
    /* The TCP server chosen now ("HOST:PORT", null or empty: the modem), asked at every dial:
     * a change applies to the next dial (null function: tcpServer stays). */
    const char* (*currentTcpServer)(void* user);
} ZentelHost;

/*  1 */ ZENTEL_API void BTXINIT(const void* accessConfig /* the 464-byte record */);
/*  2 */ ZENTEL_API void BTXPAINT(ZentelSurface* dc, const void* paintData /* not used */);
/*  3 */ ZENTEL_API void BTXDONE(void);
/*  4 */ ZENTEL_API int BTXSETUPWINDOW(const ZentelHost* window);
/*  5 */ ZENTEL_API void BTXWMCHAR(const ZentelMessage* message);
/*  6 */ ZENTEL_API void BTXWMKEY(const ZentelMessage* message);
/*  7 */ ZENTEL_API void BTXSERINPUT(const ZentelMessage* message /* not used */);
/*  8 */ ZENTEL_API void BTXMOUSEMOVE(const ZentelMessage* message);
/*  9 */ ZENTEL_API void BTXONEBTXMSG(const ZentelMessage* message /* not used */);
/* 10 */ ZENTEL_API int BTXWMSETCURSOR(const ZentelMessage* message /* not used */);
/* 11 */ ZENTEL_API void BTXWMLBUTTON(const ZentelMessage* message /* not used */,
                                      int released);
/* 12 */ ZENTEL_API const unsigned char* BTXSTRINGAT(int column, int row);
/* 13 */ ZENTEL_API void BTXSTRINGOUT(const unsigned char* text);
/* 14 */ ZENTEL_API void BTXCURSORAT(int16_t* column, int16_t* row);
/* 15 */ ZENTEL_API void BTXSTRINGOUTANDWAIT(const unsigned char* text);
/* 16 */ ZENTEL_API void BTXLOGOFF(void);
/* 17 */ ZENTEL_API void BTXLOGON(void);
/* 18 */ ZENTEL_API void BTXNEWSIZE(int16_t* width, int16_t* height);
/* 19 */ ZENTEL_API void BTXSETMOUSEACTION(const ZentelHost* receiver, int action);
/* 20 */ ZENTEL_API const unsigned char* BTXSTRINGFROMSCREEN(int column, int row, int count);
/* 21 */ ZENTEL_API const unsigned char* BTXSTRINGFROMSCREENFILTER(int column, int row,
                                                                    int count, int reserved,
                                                                    int replacements);
/* 22 */ ZENTEL_API void BTXREADPICTUREBYTES(void);
/* 23 */ ZENTEL_API void BTXWRITEPICTUREBYTES(void);
/* 24 */ ZENTEL_API void BTXCATCHSCREEN(ZentelSurface* dc);
/* 25 */ ZENTEL_API void BTXRAENDER(int16_t* left, int16_t* top);
/* 26 */ ZENTEL_API void BTXTIMER(void);

#define ZENTEL_ORDINAL_COUNT 26

/* The entry points in ordinal order; cast each to its export's type. */
typedef void (*ZentelEntry)(void);
typedef struct ZentelOrdinals {
    uint32_t count; /* ZENTEL_ORDINAL_COUNT */
    ZentelEntry entry[ZENTEL_ORDINAL_COUNT];
} ZentelOrdinals;
ZENTEL_API extern const ZentelOrdinals ZENTEL_ORDINALS;

#ifdef __cplusplus
}
#endif

#endif
