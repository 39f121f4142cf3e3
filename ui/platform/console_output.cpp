/*
 * Writes a text to a standard stream or, on Windows when that stream reaches nobody, shows it in a
 * message box. TellUser asks HasConsole before it writes, because that call may attach the
 * parent's console and reopen the stream. The attachment is tried once per process, and its
 * outcome serves both streams from then on.
 */
#include "platform/console_output.h"

#include "platform/plain_message_box.h"

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace ledbuck::ui {

namespace {

std::FILE* FileOf(OutputStream stream) { return stream == OutputStream::Out ? stdout : stderr; }

#ifdef Q_OS_WIN
bool IsUsable(DWORD which)
{
    const HANDLE h = GetStdHandle(which);
    return h != nullptr && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN;
}

// Once per process: the parent's console, for the streams not redirected.
bool AttachedToParentConsole()
{
    static const bool attached = [] {
        // Both streams are looked at before AttachConsole, which can itself change the standard
        // handles; asked afterwards, a redirected stream could no longer be told from the console
        // and might be reopened away from its file.
        const bool outGiven = IsUsable(STD_OUTPUT_HANDLE);
        const bool errorGiven = IsUsable(STD_ERROR_HANDLE);
        if (!AttachConsole(ATTACH_PARENT_PROCESS))
            return false;
        if (!outGiven)
            std::freopen("CONOUT$", "w", stdout);
        if (!errorGiven)
            std::freopen("CONOUT$", "w", stderr);
        return true;
    }();
    return attached;
}
#endif

} // namespace

bool HasConsole(OutputStream stream)
{
#ifdef Q_OS_WIN
    // A GUI program's runtime opens the streams it was given at start.
    if (IsUsable(stream == OutputStream::Out ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE))
        return true;
    return AttachedToParentConsole();
#else
    (void)stream;
    return true;
#endif
}

void TellUser(OutputStream stream, const QString& text)
{
    if (HasConsole(stream)) {
        std::FILE* file = FileOf(stream);
        std::fputs(text.toLocal8Bit().constData(), file);
        // Flushed at once, so the text is out even if the program ends abnormally afterwards.
        std::fflush(file);
        return;
    }
#ifdef Q_OS_WIN
    const UINT icon = stream == OutputStream::Error ? MB_ICONERROR : MB_ICONINFORMATION;
    const QString title = QString::fromUtf8(ApplicationTitle());
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(text.trimmed().utf16()),
                reinterpret_cast<const wchar_t*>(title.utf16()), MB_OK | icon);
#endif
}

} // namespace ledbuck::ui
