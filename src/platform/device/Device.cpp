/*
 * Screens addresses before they reach the system browser, notes a request to quit, and turns
 * moments into text and back. An address passes isWebAddress, is recorded and reported to the
 * event sink if there is one, and then goes to the virtual launch, whose result the caller
 * receives. The date methods hand straight over to the general date text functions.
 */
#include "platform/device/Device.h"

#include <algorithm>

#include "platform/device/GeneralDateText.h"

namespace engine {

namespace {

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(a) == lower(b);
    });
}

// A web address the browser may be given: http or https, something after the scheme, and
// no spaces or control characters that a launcher could split or misread.
bool isWebAddress(std::string_view url) {
    std::size_t schemeLength = 0;
    if (startsWithIgnoringCase(url, "https://")) {
        schemeLength = 8;
    } else if (startsWithIgnoringCase(url, "http://")) {
        schemeLength = 7;
    } else {
        return false;
    }
    if (url.size() == schemeLength) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // As a signed char, a UTF-8 byte from 0x80 up would be negative and count as a control
        // character.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

}  // namespace

bool Device::openURL(std::string_view url) {
    if (!isWebAddress(url)) {
        diagnostics_.log.warning("Refused to open \"" + std::string(url) +
                                 "\": only http:// and https:// addresses are opened");
        return false;
    }
    std::string address(url);
    // Recorded before launching, so an address whose launch fails is still listed.
    openedURLs_.push_back(address);
    if (diagnostics_.events != nullptr) diagnostics_.events->urlOpened(address);
    return launch(address);
}

bool Device::launch(const std::string& /*url*/) {
    return true;
}

void Device::quit() {
    quitRequested_ = true;
    if (diagnostics_.events != nullptr) diagnostics_.events->quit();
}

std::string Device::formatGeneral(const DateTime& moment) const {
    return formatGeneralDateText(moment);
}

std::optional<DateTime> Device::parseGeneral(std::string_view text) const {
    return parseGeneralDateText(text);
}

}  // namespace engine
