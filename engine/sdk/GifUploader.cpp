/*
 * Sends a GIF to a hosting service and hands back the link it answers with. UploadGif checks the
 * address and the file on the calling thread, then a worker job runs Post, which builds the form,
 * performs the request and passes the returned link through CheckLink. libcurl calls KeepResponse
 * and ReportProgress during the transfer, and both work on one Transfer object owned by Post.
 * Progress and results go through the queue, and error texts pass through Scrub before they are
 * logged or delivered.
 */
#include "engine/sdk/GifUploader.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <filesystem>
#include <memory>
#include <mutex>

#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace engine {
namespace {
constexpr const char* kLog = "GifUpload";
constexpr long kConnectTimeoutSeconds = 10;
constexpr size_t kMaxResponseBytes = 64 * 1024;  // a link answer is tiny; more is not the service
// Time between two progress events: often enough for a label animated in tenths of a second.
constexpr auto kProgressInterval = std::chrono::milliseconds(100);

struct UrlParts {
    std::string scheme, host;
    bool hasUser = false;
};

// Splits an address with libcurl's own parser, so the checks here and the later request read it
// the same way. With flags 0 the scheme must be written out and be one libcurl supports; an
// address without one gives nullopt.
std::optional<UrlParts> ParseUrl(const std::string& url) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), curl_url_cleanup);
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
    // libcurl allocates the text it returns, so it is copied and then freed with curl_free. A part
    // the address lacks gives nullopt, which is how a missing user or password is told apart.
    auto part = [&](CURLUPart which) -> std::optional<std::string> {
        char* text = nullptr;
        if (curl_url_get(handle.get(), which, &text, 0) != CURLUE_OK) return std::nullopt;
        std::string value = text;
        curl_free(text);
        return value;
    };
    UrlParts parts;
    auto scheme = part(CURLUPART_SCHEME), host = part(CURLUPART_HOST);
    if (!scheme || !host) return std::nullopt;
    parts.scheme = *scheme;
    parts.host = *host;
    parts.hasUser = part(CURLUPART_USER).has_value() || part(CURLUPART_PASSWORD).has_value();
    return parts;
}

std::string Lower(std::string text) {
    // tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Expects a lower-case host. libcurl reports an IPv6 host with its brackets, so the comparison
// includes them.
bool IsLoopback(const std::string& host) { return host == "localhost" || host == "127.0.0.1" || host == "[::1]"; }

/// `text` with every occurrence of the key replaced, so no error line can carry it.
std::string Scrub(std::string text, const Secret& key) {
    // An empty key would be found at every position, and the loop below would insert text without
    // end.
    if (key.empty()) return text;
    for (size_t at = text.find(key.Reveal()); at != std::string::npos; at = text.find(key.Reveal(), at))
        text.replace(at, key.Reveal().size(), "<secret>");
    return text;
}

// UploadGif calls this before it queues the job, so libcurl's global state is ready when the
// worker creates its handle. Repeated uploads skip the initialisation.
void EnsureCurlReady() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// State of one request, shared by Post and the two libcurl callbacks. They run inside
// curl_easy_perform on the same worker thread, so it needs no lock.
struct Transfer {
    std::string response;
    bool tooLong = false;
    std::chrono::steady_clock::time_point lastReport{};
    bool reportedAll = false;
    std::function<void(float)> report;
};

// Collects the answer piece by piece. The limit is tested before appending, so the stored text
// never exceeds it: with 65000 bytes held, a piece of 1000 would make 66000, over 65536, and is
// refused whole. tooLong tells Post why the transfer ended.
size_t KeepResponse(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    if (t->response.size() + bytes > kMaxResponseBytes) {
        t->tooLong = true;
        return 0;  // stops the transfer
    }
    t->response.append(data, bytes);
    return bytes;
}

// Passes on the uploaded share at most once per interval, except that reaching 1 is reported at
// once and then no more. A share of 0.4 arriving 30 ms after the last report is dropped. Returning
// 0 tells libcurl to carry on.
int ReportProgress(void* user, curl_off_t, curl_off_t, curl_off_t uploadTotal, curl_off_t uploaded) {
    auto* t = static_cast<Transfer*>(user);
    // The total is 0 while libcurl does not know it, and dividing by it would give no usable
    // share.
    if (uploadTotal <= 0) return 0;
    float share = static_cast<float>(uploaded) / static_cast<float>(uploadTotal);
    auto now = std::chrono::steady_clock::now();
    bool all = share >= 1;
    if (t->reportedAll) return 0;  // the rest is waiting for the answer
    if (now - t->lastReport >= kProgressInterval || all) {
        t->lastReport = now;
        t->reportedAll = all;
        t->report(share);
    }
    return 0;
}

/// Runs on the worker: the whole request. Returns the link, or empty with `error` set.
std::string Post(const GifUploadDef& def, const std::string& linkHost, const std::function<void(float)>& report,
                 std::string& error) {
    // Declared before the form, so the form, which was created for this handle, is freed first.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) return error = "cannot start an upload (no HTTP client)", "";
    std::unique_ptr<curl_mime, decltype(&curl_mime_free)> form(curl_mime_init(curl.get()), curl_mime_free);
    // curl_mime_data copies the value, so a temporary string may be passed.
    auto field = [&](const char* name, const std::string& value) {
        curl_mimepart* part = curl_mime_addpart(form.get());
        curl_mime_name(part, name);
        curl_mime_data(part, value.c_str(), CURL_ZERO_TERMINATED);
    };
    field("username", def.userName);
    field("api_key", def.apiKey.Reveal());
    field("tags", def.parameters.tags);
    field("is_hidden", def.parameters.isHidden ? "true" : "false");
    if (!def.parameters.sourcePostUrl.empty()) field("source_post_url", def.parameters.sourcePostUrl);
    if (!def.parameters.sourceImageUrl.empty()) field("source_image_url", def.parameters.sourceImageUrl);
    curl_mimepart* file = curl_mime_addpart(form.get());
    curl_mime_name(file, "file");
    curl_mime_type(file, "image/gif");
    // libcurl reads the file during the transfer instead of loading it here, and sends its base
    // name, without folders, as the part's file name.
    if (curl_mime_filedata(file, def.parameters.localImagePath.c_str()) != CURLE_OK)
        return error = "cannot read the GIF file " + def.parameters.localImagePath, "";

    Transfer transfer;
    transfer.report = report;
    // Starts empty so that the failure text below can tell whether libcurl wrote a detailed
    // message or the general one for the code is needed.
    char curlError[CURL_ERROR_SIZE] = "";
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, def.endpoint.c_str());
    curl_easy_setopt(c, CURLOPT_MIMEPOST, form.get());
    curl_easy_setopt(c, CURLOPT_TIMEOUT, def.timeoutSeconds);
    // Connecting may not take longer than the whole request: a limit of 30 gives 10 here, a limit
    // of 5 gives 5.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, std::min(def.timeoutSeconds, kConnectTimeoutSeconds));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // signals are per process; this runs on a worker
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https,http");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);  // the key must not follow a redirect elsewhere
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, curlError);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, KeepResponse);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, ReportProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    // Blocks this worker until the answer is in, the transfer fails or the time limit passes.
    CURLcode result = curl_easy_perform(c);
    // Tested before the result, because KeepResponse's stop also makes libcurl report a write
    // error, which would hide the real reason.
    if (transfer.tooLong) return error = "the GIF host's answer is longer than any link answer", "";
    if (result != CURLE_OK)
        return error = std::string("the upload to ") + def.endpoint + " failed: " +
                       (curlError[0] ? curlError : curl_easy_strerror(result)),
               "";
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // Redirects are not followed, so a 302 ends up here as a refusal.
    if (status < 200 || status >= 300)
        return error = "the GIF host at " + def.endpoint + " refused the upload with HTTP status " + std::to_string(status), "";
    // With exceptions off, broken JSON gives a discarded value, which the is_object test turns
    // away.
    Json answer = Json::parse(transfer.response, nullptr, false);
    if (!answer.is_object() || !answer.contains("url") || !answer["url"].is_string())
        return error = "the GIF host's answer holds no link (a JSON object with a \"url\" text was expected)", "";
    std::string why;
    // An accepted link is not empty, so the caller can read an empty result as failure.
    std::string link = GifUploader::CheckLink(answer["url"].get<std::string>(), linkHost, why);
    if (link.empty()) error = "the GIF host's link was refused: " + why;
    return link;
}
}  // namespace

std::string GifUploader::CheckLink(const std::string& url, const std::string& host, std::string& why) {
    if (url.empty() || url.size() > kMaxLinkLength)
        return why = "a link must have 1 to " + std::to_string(kMaxLinkLength) + " characters", "";
    // Refuses control characters, spaces, DEL and bytes above 127 before the parser sees the text.
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c >= 0x7f; }))
        return why = "a link must be printable ASCII without blanks", "";
    auto parts = ParseUrl(url);
    if (!parts) return why = "the link is not a web address", "";
    if (Lower(parts->scheme) != "https") return why = "the link is not an https address", "";
    if (parts->hasUser) return why = "the link carries a user name or password", "";
    // The whole host must match, apart from letter case; a subdomain of the expected host is
    // refused.
    if (Lower(parts->host) != Lower(host)) return why = "the link is not on the host " + host, "";
    return url;
}

void GifUploader::UploadGif(GifUploadDef def, GifUploadCallbacks callbacks) {
    // Takes def and callbacks by reference, so it may be used only until both are moved into the
    // job below. The raised call holds copies.
    auto fail = [&](const std::string& error) {
        std::string text = Scrub(error, def.apiKey);
        LogError(kLog, text);
        Raise([failed = callbacks.failed, text] {
            if (failed) failed(text);
        });
    };
    auto endpoint = ParseUrl(def.endpoint);
    if (def.endpoint.empty() || !endpoint) return fail("no usable GIF upload address is set ('" + def.endpoint + "')");
    std::string scheme = Lower(endpoint->scheme);
    // Plain http passes only when the host is this machine, so the key does not cross a network
    // unencrypted.
    if (scheme != "https" && !(scheme == "http" && IsLoopback(Lower(endpoint->host))))
        return fail("the GIF upload address " + def.endpoint + " must be https (plain http only to this machine)");
    std::error_code ec;
    // The ec overload returns false on an error instead of throwing, so an unreadable path is
    // reported like a missing file.
    if (!std::filesystem::is_regular_file(def.parameters.localImagePath, ec))
        return fail("there is no GIF file at " + def.parameters.localImagePath + " to upload");
    // Worked out before def is moved from.
    std::string linkHost = def.linkHost.empty() ? endpoint->host : def.linkHost;
    EnsureCurlReady();
    LogInfo(kLog, "uploading ", def.parameters.localImagePath, " to ", def.endpoint, " as ", def.userName);
    workers_.Run([this, def = std::move(def), linkHost, callbacks = std::move(callbacks)] {
        auto report = [&](float share) {
            queue_.Post([progress = callbacks.progress, share] {
                if (progress) progress(share);
            });
        };
        std::string error;
        std::string link = Post(def, linkHost, report, error);
        if (!link.empty()) {
            queue_.Post([completed = callbacks.completed, link] {
                if (completed) completed(link);
            });
            return;
        }
        // Done before the text leaves the worker, since the address or libcurl's message in it
        // might contain the key.
        error = Scrub(error, def.apiKey);
        queue_.Post([failed = callbacks.failed, error] {
            LogError(kLog, error);
            if (failed) failed(error);
        });
    });
}

}  // namespace engine
