// Starts a program and watches the X server, as a separate client, until a
// top-level window of that process is viewable (it and every ancestor
// mapped) and not fully transparent (_NET_WM_WINDOW_OPACITY absent or above
// zero): the moment a user could first see it. Prints
// "MICROSECONDS RSS_KIB": time from just before the fork to that moment,
// and the program's resident memory then; then kills the program.
// Usage: time_to_shown PROGRAM [ARGS...]   (exit 1 if no window shows)
#include "resident_memory.h"

#include <xcb/xcb.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr long kPollIntervalNs = 200'000;  // between two looks at the window tree
constexpr long kGiveUpAfterUs = 20'000'000; // a program that shows nothing in 20 s has failed
constexpr int kFrameDepth = 3;              // levels below the root: frame, client, one spare

long MicrosecondsSince(const timespec& start)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - start.tv_sec) * 1'000'000L + (now.tv_nsec - start.tv_nsec) / 1000;
}

struct Atoms {
    xcb_atom_t pid;     // _NET_WM_PID, the owning process
    xcb_atom_t opacity; // _NET_WM_WINDOW_OPACITY, 0 = fully transparent
};

xcb_atom_t Intern(xcb_connection_t* c, const std::string& name)
{
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr);
    const xcb_atom_t atom = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(r);
    return atom;
}

// The CARDINAL value of a property reply, or `absent`.
std::uint32_t CardinalOr(xcb_get_property_reply_t* p, std::uint32_t absent)
{
    return p && xcb_get_property_value_length(p) == 4 ? *static_cast<const std::uint32_t*>(xcb_get_property_value(p))
                                                      : absent;
}

// True when a window below `parent` (down to `depth` levels) carries the
// process id `pid`, is viewable and not fully transparent. Each level's
// requests go out together, so a look costs one round trip per level.
bool ShowsWindowOf(xcb_connection_t* c, xcb_window_t parent, const Atoms& atoms, pid_t pid, int depth)
{
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, parent), nullptr);
    if (!tree)
        return false;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    const int n = xcb_query_tree_children_length(tree);
    std::vector<xcb_get_property_cookie_t> pids(n), opacities(n);
    std::vector<xcb_get_window_attributes_cookie_t> attrs(n);
    for (int i = 0; i < n; ++i) {
        pids[i] = xcb_get_property(c, 0, children[i], atoms.pid, XCB_ATOM_CARDINAL, 0, 1);
        opacities[i] = xcb_get_property(c, 0, children[i], atoms.opacity, XCB_ATOM_CARDINAL, 0, 1);
        attrs[i] = xcb_get_window_attributes(c, children[i]);
    }
    bool found = false;
    std::vector<xcb_window_t> viewable;
    for (int i = 0; i < n; ++i) {
        xcb_get_property_reply_t* p = xcb_get_property_reply(c, pids[i], nullptr);
        xcb_get_property_reply_t* o = xcb_get_property_reply(c, opacities[i], nullptr);
        xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c, attrs[i], nullptr);
        const bool isViewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
        const bool ours = CardinalOr(p, 0) == static_cast<std::uint32_t>(pid);
        const bool opaqueAtAll = CardinalOr(o, 1) != 0;
        found = found || (isViewable && ours && opaqueAtAll);
        if (isViewable)
            viewable.push_back(children[i]);
        free(p);
        free(o);
        free(a);
    }
    free(tree);
    for (std::size_t i = 0; !found && depth > 1 && i < viewable.size(); ++i)
        found = ShowsWindowOf(c, viewable[i], atoms, pid, depth - 1);
    return found;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGS...]\n", argv[0]);
        return 64;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const Atoms atoms{Intern(c, "_NET_WM_PID"), Intern(c, "_NET_WM_WINDOW_OPACITY")};

    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[1], argv + 1);
        std::perror(argv[1]);
        _exit(127);
    }
    long shownUs = -1, rss = -1;
    bool ended = false;
    while (MicrosecondsSince(start) < kGiveUpAfterUs) {
        if (ShowsWindowOf(c, root, atoms, pid, kFrameDepth)) {
            shownUs = MicrosecondsSince(start);
            rss = ResidentKilobytes(std::to_string(pid));
            break;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            ended = true;
            break;
        }
        const timespec pause{0, kPollIntervalNs};
        nanosleep(&pause, nullptr);
    }
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    xcb_disconnect(c);
    if (shownUs < 0) {
        std::fprintf(stderr, "%s: %s showed no window\n", argv[0], argv[1]);
        return 1;
    }
    std::printf("%ld %ld\n", shownUs, rss);
    return 0;
}
