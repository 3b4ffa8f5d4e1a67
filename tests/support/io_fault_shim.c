/* Faults of the file system, injected into korvaconv for the end-to-end
 * tests: loaded with LD_PRELOAD, it wraps write(2), writev(2), pwrite(2) and close(2)
 * and acts only on descriptors whose path (as /proc/self/fd/N names it)
 * matches the shell pattern (fnmatch) in one of these environment variables;
 * a star, then "/c.plt", matches c.plt in any folder:
 *
 *   KORVA_TEST_FAIL_WRITE=PATTERN  writes fail with ENOSPC (a full disk)
 *   KORVA_TEST_FAIL_CLOSE=PATTERN  close really closes, then fails with EIO
 *   KORVA_TEST_HOLD_WRITE=PATTERN  after KORVA_TEST_HOLD_AFTER such writes
 *                                  (default 0), each one waits until the file
 *                                  KORVA_TEST_RELEASE exists (at most 60 s),
 *                                  so that a test can act while the run is
 *                                  known to be in the middle of its output;
 *                                  the first such wait creates the file
 *                                  KORVA_TEST_HELD, if set, so that a test
 *                                  knows the run has reached it
 *
 * Unset variables change nothing. Built for the tests only, never linked
 * into the program. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

typedef ssize_t (*write_fn)(int, const void *, size_t);
typedef ssize_t (*writev_fn)(int, const struct iovec *, int);
typedef ssize_t (*pwrite_fn)(int, const void *, size_t, off_t);
typedef ssize_t (*pwrite64_fn)(int, const void *, size_t, off64_t);
typedef int (*close_fn)(int);

/* The definition `name` would have without this library, stored into the
 * function pointer at `into` (copied: ISO C has no cast between the two). */
static void next_symbol(const char *name, void *into, size_t size) {
    void *symbol = dlsym(RTLD_NEXT, name);
    if (symbol == NULL || size != sizeof symbol) abort();
    memcpy(into, &symbol, size);
}

/* Whether the path open at `fd` matches the pattern in `variable`. */
static int path_matches(int fd, const char *variable) {
    const char *pattern = getenv(variable);
    if (pattern == NULL || pattern[0] == '\0' || fd < 0) return 0;
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[4096];
    const ssize_t n = readlink(link, path, sizeof path);
    if (n <= 0 || (size_t)n >= sizeof path) return 0;
    path[n] = '\0';
    return fnmatch(pattern, path, 0) == 0;
}

static void hold_until_released(void) {
    const char *gate = getenv("KORVA_TEST_RELEASE");
    if (gate == NULL || gate[0] == '\0') return;
    const char *held = getenv("KORVA_TEST_HELD");
    if (held != NULL && held[0] != '\0') {
        const int fd = open(held, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0) close(fd);
    }
    const struct timespec pause = {0, 2 * 1000 * 1000};
    /* 60 s of 2 ms pauses; a pause cut short by a signal counts whole. */
    for (int k = 0; k < 30000 && access(gate, F_OK) != 0; ++k) nanosleep(&pause, NULL);
}

/* 0: write as asked; -1: fail the write (errno set). */
static int before_write(int fd) {
    if (path_matches(fd, "KORVA_TEST_FAIL_WRITE")) {
        errno = ENOSPC;
        return -1;
    }
    if (path_matches(fd, "KORVA_TEST_HOLD_WRITE")) {
        static long passed = 0;
        const char *after = getenv("KORVA_TEST_HOLD_AFTER");
        const long free_writes = after == NULL ? 0 : strtol(after, NULL, 10);
        if (__atomic_fetch_add(&passed, 1, __ATOMIC_SEQ_CST) >= free_writes) hold_until_released();
    }
    return 0;
}

ssize_t write(int fd, const void *data, size_t size) {
    static write_fn next = NULL;
    if (next == NULL) next_symbol("write", &next, sizeof next);
    const int saved = errno;
    if (before_write(fd) != 0) return -1;
    errno = saved;
    return next(fd, data, size);
}

ssize_t writev(int fd, const struct iovec *pieces, int count) {
    static writev_fn next = NULL;
    if (next == NULL) next_symbol("writev", &next, sizeof next);
    const int saved = errno;
    if (before_write(fd) != 0) return -1;
    errno = saved;
    return next(fd, pieces, count);
}

ssize_t pwrite(int fd, const void *data, size_t size, off_t offset) {
    static pwrite_fn next = NULL;
    if (next == NULL) next_symbol("pwrite", &next, sizeof next);
    const int saved = errno;
    if (before_write(fd) != 0) return -1;
    errno = saved;
    return next(fd, data, size, offset);
}

ssize_t pwrite64(int fd, const void *data, size_t size, off64_t offset) {
    static pwrite64_fn next = NULL;
    if (next == NULL) next_symbol("pwrite64", &next, sizeof next);
    const int saved = errno;
    if (before_write(fd) != 0) return -1;
    errno = saved;
    return next(fd, data, size, offset);
}

int close(int fd) {
    static close_fn next = NULL;
    if (next == NULL) next_symbol("close", &next, sizeof next);
    const int saved = errno;
    const int fail = path_matches(fd, "KORVA_TEST_FAIL_CLOSE");
    errno = saved;
    const int closed = next(fd);
    if (fail && closed == 0) {
        errno = EIO;
        return -1;
    }
    return closed;
}
