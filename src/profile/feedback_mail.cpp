/*
 * Builds a percent-escaped mail link from an address, subject and body, and passes it, or the
 * store page, to the platform's URL opener. The body builders return plain text; escaping happens
 * once, in MailLink, so callers must not escape beforehand.
 */
#include "profile/feedback_mail.h"

#include "engine/platform/platform.h"

namespace Qorbin {

FeedbackSettings& FeedbackMail::settings() {
    // Built on the first call and shared afterwards; writing through the returned reference
    // changes where later mails and store visits go.
    static FeedbackSettings s;
    return s;
}

std::string FeedbackMail::MyEscapeURL(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string formEncoded;
    formEncoded.reserve(text.size() * 3);
    // Unsigned matters: a byte above 127 held as a negative char would index outside kHex. UTF-8
    // text is escaped byte by byte, so C3 A9 becomes "%C3%A9".
    for (unsigned char c : text) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '*' ||
                          c == '-' || c == '.' || c == '_';
        if (kept) {
            formEncoded += char(c);
        } else if (c == ' ') {
            formEncoded += '+';
        } else {
            formEncoded += '%';
            formEncoded += kHex[c >> 4];
            formEncoded += kHex[c & 0xF];
        }
    }
    // Mail apps show a "+" literally, so spaces go out as "%20".
    std::string out;
    out.reserve(formEncoded.size());
    for (char c : formEncoded) {
        if (c == '+') out += "%20";
        else out += c;
    }
    return out;
}

std::string FeedbackMail::MailLink(std::string_view address, std::string_view subject, std::string_view body) {
    // Only the subject and body are escaped; an "&" in either becomes "%26" and cannot start
    // another field. The address goes in as given.
    return "mailto:" + std::string(address) + "?subject=" + MyEscapeURL(subject) + "&body=" + MyEscapeURL(body);
}

std::string FeedbackMail::SupportBody(std::string_view version, std::string_view operatingSystem) {
    return "v:" + std::string(version) + std::string(kLineBreak) + "D:" + std::string(operatingSystem);
}

std::string FeedbackMail::RateBody(std::string_view version) {
    return "\n\n ---------------------\nv. " + std::string(version);
}

std::string FeedbackMail::SupportBody() {
    return SupportBody(engine::Platform::version(), engine::Platform::Get().operatingSystem());
}

bool FeedbackMail::Send(std::string_view subject, std::string_view body) {
    return engine::Platform::Get().OpenURL(MailLink(settings().supportMail, subject, body));
}

bool FeedbackMail::OpenStorePage() { return engine::Platform::Get().OpenURL(settings().storePage); }

}  // namespace Qorbin
