/*
 * Answers for the real machine, with each reading replaceable by a set value. While no value is
 * set, a getter asks the system again on every call. Once a clock is set, now() stops following
 * the system and advance() moves it; before that advance() does nothing. Addresses accepted by
 * openURL arrive in launch, which starts xdg-open unless the mode is Record.
 */
#include "platform/device/SystemDevice.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// MemTotal of /proc/meminfo in MB; 0 when it cannot be read.
int readTotalMemoryMB() {
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line)) {
        std::istringstream fields(line);
        std::string name;
        long long kilobytes = 0;
        // The file gives kilobytes: "MemTotal: 16384000 kB" becomes 16384000 / 1024 = 16000.
        if (fields >> name >> kilobytes && name == "MemTotal:") {
            return static_cast<int>(kilobytes / 1024);
        }
    }
    return 0;
}

bool anyInterfaceUp() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    bool up = false;
    for (const ifaddrs* entry = interfaces; entry != nullptr && !up; entry = entry->ifa_next) {
        // Loopback is skipped because it is normally up even without a network.
        up = (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_LOOPBACK) == 0;
    }
    freeifaddrs(interfaces);
    return up;
}

DateTime systemLocalTime() {
    timespec clock{};
    clock_gettime(CLOCK_REALTIME, &clock);
    tm local{};
    localtime_r(&clock.tv_sec, &local);
    // tm_year counts from 1900 and tm_mon from 0, while fromCivil takes the plain year and months
    // from 1.
    const auto moment =
        DateTime::fromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                            local.tm_min, std::min(local.tm_sec, 59),  // a leap second reads 59
                            static_cast<int>(clock.tv_nsec / 1000));
    return moment.value_or(DateTime::MinValue());
}

// Starts `xdg-open url` without a shell and without waiting for it: the child forks the
// launcher and exits at once, so the launcher is adopted by init and never left a zombie.
bool startBrowser(const std::string& url, std::string& failure) {
    // execvp wants writable char pointers. The copies are made before fork because allocating
    // memory in the child is not async-signal-safe.
    char program[] = "xdg-open";
    std::string argument = url;
    char* arguments[] = {program, argument.data(), nullptr};

    const pid_t child = fork();
    if (child < 0) {
        failure = std::strerror(errno);
        return false;
    }
    if (child == 0) {
        // Only async-signal-safe calls from here on.
        setsid();
        if (fork() == 0) {
            const int nothing = open("/dev/null", O_RDWR);
            if (nothing >= 0) {
                dup2(nothing, STDIN_FILENO);
                dup2(nothing, STDOUT_FILENO);
                dup2(nothing, STDERR_FILENO);
            }
            execvp(program, arguments);
            // Reached only when execvp fails. _exit skips the exit handlers and stdio buffers
            // inherited from the game.
            _exit(127);
        }
        _exit(0);
    }
    // Reaps the first child, which exits at once, and retries when a signal interrupts the wait.
    // True means that the first fork worked, not that xdg-open was found.
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}

}  // namespace

int SystemDevice::memoryMB() const {
    return memoryMB_ ? *memoryMB_ : readTotalMemoryMB();
}

bool SystemDevice::networkReachable() const {
    return networkReachable_ ? *networkReachable_ : anyInterfaceUp();
}

DateTime SystemDevice::now() const {
    return clock_ ? *clock_ : systemLocalTime();
}

void SystemDevice::advance(double unscaledSeconds) {
    if (clock_) clock_ = clock_->addSeconds(unscaledSeconds);
}

bool SystemDevice::launch(const std::string& url) {
    if (browser_ == Browser::Record) return true;
    std::string failure;
    if (startBrowser(url, failure)) return true;
    diagnostics_.log.warning("Could not start the browser for \"" + url + "\": " + failure);
    return false;
}

}  // namespace engine
