#pragma once
// The feedback mail: builds the "mailto:" link of the support address with an
// escaped subject and body and hands it to the system's URL opener (which
// starts the mail app). The settings panel's support button and the rate-us
// panel's feedback button both send it, with their own subject and body.
//
//   FeedbackMail::Send(FeedbackMail::kSupportSubject, FeedbackMail::SupportBody());

#include <string>
#include <string_view>

namespace Qorbin {

// Where the player's mail and store visits go. The app may replace them at start.
struct FeedbackSettings {
    std::string supportMail = "support@crumbelle.example";  // the address feedback mails go to
    std::string storePage = "https://play.google.com/store/apps/details?id=com.qorbin.crumbelle";  // the game's page
};

class FeedbackMail {
public:
    // The subject of the settings panel's support mail.
    static constexpr std::string_view kSupportSubject = "My Feedback About Crumbelle";
    // The subject of the rate-us popup's feedback mail (its own spelling).
    static constexpr std::string_view kRateSubject = "My FeedBack About Crumbelle";
    // The platform's line break inside a mail body.
    static constexpr std::string_view kLineBreak = "\n";

    // The process-wide addresses (defaults as in FeedbackSettings).
    static FeedbackSettings& settings();

    // Form-style URL escaping (letters, digits and "*-._" kept, every other byte
    // as %XX with upper-case hex, space as "+"), then every "+" replaced by "%20".
    // A "+" of the text itself is escaped to "%2B" first, so only spaces become "%20".
    static std::string MyEscapeURL(std::string_view text);
    // "mailto:" + address + "?subject=" + escaped subject + "&body=" + escaped body.
    static std::string MailLink(std::string_view address, std::string_view subject, std::string_view body);
    // The support mail's body: "v:" + version, a line break, "D:" + the OS description.
    static std::string SupportBody(std::string_view version, std::string_view operatingSystem);
    // The rate-us feedback mail's body: room to write, then a rule and the version:
    // "\n\n " + 21 dashes + "\nv. " + version.
    static std::string RateBody(std::string_view version);
    // SupportBody of this app and device.
    static std::string SupportBody();
    // Opens the mail link to settings().supportMail; false when the opener failed.
    static bool Send(std::string_view subject, std::string_view body);
    // Opens settings().storePage; false when the opener failed.
    static bool OpenStorePage();
};

}  // namespace Qorbin
