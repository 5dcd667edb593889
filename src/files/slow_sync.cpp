// sync_file, watched: a thread asleep on a timer wakes only when a sync has
// taken a quarter of a second, and puts the sign up while it goes on.
#include "files/slow_sync.h"

#include <pthread.h>
#include <signal.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>

#include "files/file_io.h"

namespace {

constexpr long slow_ns = 250'000'000;

// The sync itself stays on the program's thread, with the disk's own
// errno, so that a fault met there reaches the caller as before. On a fast
// disk a sync costs two timer calls and two atomic steps more; no thread
// wakes. The state passes the console from one thread to the other: the
// watcher paints only once it has taken a sync's state from syncing, and
// the program's thread, finding it taken, waits until the sign is up.
enum State : int { idle, syncing, painting, shown };
std::atomic<int> state{idle};
SlowSyncSign sign;  // set by the program's thread between syncs
int timer = -1;     // the watcher's, once it runs
bool no_watcher = false;

// An expiry read late, as the next sync began, puts the sign up during
// that one: the change has been waiting on the disk all the while.
void* watch(void*) {
    for (;;) {
        uint64_t expiries;
        ssize_t got = read(timer, &expiries, sizeof expiries);
        if (got < 0 && errno != EINTR) return nullptr;
        int expected = syncing;
        if (got != sizeof expiries || !state.compare_exchange_strong(expected, painting)) continue;
        sign.show(sign.context, true);
        state.store(shown);
        state.notify_one();
    }
}

// Signals stay with the program's thread, which serves them.
bool start_watcher() {
    timer = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
    if (timer < 0) return false;
    sigset_t all, kept;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &kept);
    pthread_t thread;
    bool started = pthread_create(&thread, nullptr, watch, nullptr) == 0;
    pthread_sigmask(SIG_SETMASK, &kept, nullptr);
    if (!started) {
        close(timer);
        timer = -1;
        return false;
    }
    pthread_detach(thread);
    return true;
}

void set_timer(long ns) {
    itimerspec when{};
    when.it_value.tv_nsec = ns;
    timerfd_settime(timer, 0, &when, nullptr);
}

bool sync_now(int fd, bool with_metadata) {
    int synced;
    do synced = with_metadata ? fsync(fd) : fdatasync(fd);
    while (synced != 0 && errno == EINTR);
    return synced == 0;
}

}  // namespace

void sign_slow_syncs(SlowSyncSign new_sign) {
    sign = new_sign;
    if (new_sign.show && timer < 0 && !no_watcher) no_watcher = !start_watcher();
}

bool sync_file(int fd, bool with_metadata) {
    if (timer < 0 || !sign.show) return sync_now(fd, with_metadata);
    state.store(syncing);
    set_timer(slow_ns);
    bool synced = sync_now(fd, with_metadata);
    int error = errno;
    set_timer(0);
    int expected = syncing;
    if (!state.compare_exchange_strong(expected, idle)) {
        while (state.load() == painting) state.wait(painting);
        sign.show(sign.context, false);
        state.store(idle);
    }
    errno = error;
    return synced;
}
