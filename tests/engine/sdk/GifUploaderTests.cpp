// Uploads against a real HTTP server on this machine: the form the service receives, the link
// it answers with, and every way an upload fails without the API key reaching a message or log.
#include <gtest/gtest.h>

#include "LocalHttpServer.h"
#include "SdkFixture.h"
#include "engine/sdk/GifUploader.h"

using namespace engine;

namespace {
constexpr const char* kKey = "Zk4Qm7Rt2Wx9Lp3Vb8Nc5Hd1Jf6Gs0Ay";  // 32 letters and digits

struct Outcome {
    std::vector<float> progress;
    std::string url, error;
    bool done() const { return !url.empty() || !error.empty(); }
};

class GifUploaderTest : public sdktest::SdkTest {
protected:
    // The content is readable text, so the tests can find the file's bytes in the request. The
    // uploader member is already built when this body runs.
    GifUploaderTest() { WriteFile(dir / "clip.gif", "GIF89a-pretend-pixels"); }
    // The link host differs on purpose from the local endpoint: the returned link is judged by
    // `linkHost`, not by the server that was asked. Tests change single fields of this valid
    // definition to get one failure at a time.
    GifUploadDef Def(const std::string& endpoint) {
        GifUploadDef def;
        def.endpoint = endpoint;
        def.linkHost = "gifs.example";
        def.userName = "Drovel";
        def.apiKey = Secret(kKey);
        def.parameters.localImagePath = (dir / "clip.gif").string();
        def.parameters.tags = "Thwackle Fighter, fight, knockout";
        def.parameters.sourcePostUrl = "https://thwackle.example/game";
        def.timeoutSeconds = 10;
        return def;
    }
    // Starts the upload, checks that nothing was reported inside the call, then runs frames until
    // a link or an error arrives. The definition is taken by value, so a caller's copy stays
    // usable.
    Outcome Upload(GifUploadDef def) {
        Outcome out;
        uploader.UploadGif(std::move(def), {[&](float p) { out.progress.push_back(p); }, [&](const std::string& u) { out.url = u; },
                                            [&](const std::string& e) { out.error = e; }});
        EXPECT_FALSE(out.done()) << "results never arrive inside the call";
        EXPECT_TRUE(FramesUntil([&] { return out.done(); }));
        return out;
    }
    GifUploader& uploader = world.AddSystem<GifUploader>();
};
}  // namespace

TEST_F(GifUploaderTest, TheServiceGetsTheWholeFormAndItsLinkComesBack) {
    sdktest::LocalHttpServer server(200, R"({"url": "https://gifs.example/v/fight-42"})");
    Outcome out = Upload(Def(server.url()));
    EXPECT_EQ(out.error, "");
    EXPECT_EQ(out.url, "https://gifs.example/v/fight-42");
    ASSERT_FALSE(out.progress.empty());
    EXPECT_FLOAT_EQ(out.progress.back(), 1.f);
    std::string request = server.lastRequest();
    // Matching at position 0 only, this checks the request line itself and not some later text in
    // the form.
    EXPECT_EQ(request.rfind("POST /upload ", 0), 0u);
    // Each name and value is looked for on its own, so the order of the form fields is free.
    // "false" is what is sent for `is_hidden` when the definition leaves it alone.
    for (const char* part : {"name=\"username\"", "Drovel", "name=\"api_key\"", kKey, "name=\"tags\"",
                             "Thwackle Fighter, fight, knockout", "name=\"is_hidden\"", "false", "name=\"source_post_url\"",
                             "https://thwackle.example/game", "name=\"file\"", "GIF89a-pretend-pixels"})
        EXPECT_NE(request.find(part), std::string::npos) << part;
    EXPECT_EQ(request.find("source_image_url"), std::string::npos) << "no source image: the field is left out";
    EXPECT_EQ(Log::TakeCaptured().find(kKey), std::string::npos);
}

TEST_F(GifUploaderTest, EveryFailureArrivesAsAnErrorWithoutTheKey) {
    struct Case {
        int status;
        std::string body;
        const char* expected;  // in the error text
    };
    // The first answer echoes the key back, so an error that quoted the server's body as it came
    // would leak it. The others have status 200 and fail only on the body or the link. The last
    // link has 21 + 600 = 621 characters and is refused for its length.
    for (const Case& c : {Case{500, std::string(R"({"error": "bad key )") + kKey + "\"}", "500"},
                          Case{200, "<html>not json</html>", "no link"},
                          Case{200, R"({"url": "http://gifs.example/v/1"})", "not an https"},
                          Case{200, R"({"url": "https://elsewhere.example/v/1"})", "not on the host"},
                          Case{200, R"({"url": "https://user:pw@gifs.example/v/1"})", "user name or password"},
                          Case{200, R"({"url": "https://gifs.example/v/1 ; rm -rf ~"})", "without blanks"},
                          Case{200, R"({"url": "https://gifs.example/)" + std::string(600, 'a') + "\"}", "characters"}}) {
        // Shortened so that the very long link does not flood a failure message.
        SCOPED_TRACE(c.body.substr(0, 60));
        sdktest::LocalHttpServer server(c.status, c.body);
        Outcome out = Upload(Def(server.url()));
        EXPECT_EQ(out.url, "");
        EXPECT_NE(out.error.find(c.expected), std::string::npos) << out.error;
        EXPECT_EQ(out.error.find(kKey), std::string::npos);
        EXPECT_EQ(Log::TakeCaptured().find(kKey), std::string::npos);
    }
}

TEST_F(GifUploaderTest, ABadEndpointOrMissingFileSendsNothing) {
    // This server would answer with a good link, so only the checks made before sending can cause
    // the errors, and its request count proves that nothing was sent.
    sdktest::LocalHttpServer server(200, R"({"url": "https://gifs.example/v/1"})");
    // Plain http is accepted for the server on this machine, as the other tests show, but not for
    // another host.
    GifUploadDef plainHttpElsewhere = Def("http://gifs.example/upload");
    GifUploadDef noFile = Def(server.url());
    noFile.parameters.localImagePath = (dir / "missing.gif").string();
    GifUploadDef noEndpoint = Def("");
    for (GifUploadDef* def : {&plainHttpElsewhere, &noFile, &noEndpoint}) {
        Outcome out = Upload(*def);
        EXPECT_NE(out.error, "");
    }
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(GifUploaderTest, AServerThatIsNotThereFailsWithTheReason) {
    int port = 0;
    {
        // The server lives just long enough to be given a free port. Its destructor closes the
        // socket, so a later connection to that port finds nobody listening.
        sdktest::LocalHttpServer gone(200, "");
        // The last colon stands before the port, and stoi stops at the slash: "40123/upload" gives
        // 40123.
        port = std::stoi(gone.url().substr(gone.url().rfind(':') + 1));
    }
    Outcome out = Upload(Def("http://127.0.0.1:" + std::to_string(port) + "/upload"));
    EXPECT_NE(out.error.find("failed"), std::string::npos) << out.error;
}

TEST(GifUploaderLink, OnlyAnHttpsAddressOnTheHostIsAccepted) {
    struct Case {
        const char* url;
        bool accepted;
    };
    // Scheme and host are compared without regard to case, and the host must match whole: a name
    // that merely begins with the accepted host is refused, as is a control character in the path.
    for (const Case& c : {Case{"https://gifs.example/v/1", true}, Case{"HTTPS://GIFS.example/v/1?x=1#y", true},
                          Case{"https://gifs.example.evil.example/v/1", false}, Case{"ftp://gifs.example/v/1", false},
                          Case{"gifs.example/v/1", false}, Case{"https://gifs.example/v/\x01", false}, Case{"", false}}) {
        std::string why;
        // CheckLink returns an empty string for a refused link, hence the negation. `why` is
        // printed only when the expectation fails.
        EXPECT_EQ(GifUploader::CheckLink(c.url, "gifs.example", why).empty(), !c.accepted) << c.url << ": " << why;
    }
}
