// Writes the seeds of the connector's fuzz targets into the folder given, made from what the
// connector's own tests send: built with VN_SEED_FRAMES, the web-socket frames of the pairing-key
// stage's tests (fuzz_websocket_frames); otherwise the requests of the server's and the host's HTTP
// tests, scrambled with the key of the host's tests where they carry one (fuzz_http_server).

#include "connector/pairingkey/PairingKeyCodec.hpp"
#include "connector/pairingkey/PairingKeyOptions.hpp"
#include "fuzz/FuzzSeedFolder.hpp"
#include "platform/connector/common/DataBuffer.hpp"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The encoder takes its input as a buffer it may consume, so the text is copied into a local one
// and moved in.
std::string scrambled(const std::string& key, const std::string& text)
{
    connector::common::DataBuffer plain;
    plain.append(text);
    return connector::pairing_key::encodeContent(key, std::move(plain)).toString();
}

// Binary mode keeps carriage returns and zero bytes exactly as given. A file of the same name is
// overwritten, so a second run replaces the seeds.
void write(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

#ifdef VN_SEED_FRAMES

const std::string key = "0123456789ab";

// A frame as the target reads it: head byte, length byte, payload.
std::string frame(std::uint8_t head, const std::string& payload)
{
    // The length is a single byte, so a payload must stay within 255 bytes. For example, head 5
    // with "to the client" gives the bytes 5 and 13, then the 13 characters.
    return std::string(1, static_cast<char>(head)) + static_cast<char>(payload.size()) + payload;
}

// Each flag is a bit of its own, so they combine with "or": 4 | 1 gives head byte 5, a binary
// frame from the service.
constexpr std::uint8_t binary = 1;
constexpr std::uint8_t clientScrambled = 2;
constexpr std::uint8_t fromService = 4;

// The two leading flag bytes are built with an explicit length, since a zero byte would end a
// plain literal early.
void writeSeeds(const std::filesystem::path& folder)
{
    // Flag byte 1 (the client's stream completes) and no refused frame.
    const std::string completes("\x01\x00", 2);
    write(folder / "both-directions",
          completes + frame(fromService | binary, "to the client") + frame(fromService, "") +
              frame(clientScrambled, "from the client") + frame(binary, ""));
    // The other key is the usual one reversed: still 12 characters, so the mismatch lies in its
    // content and not its length. The second frame comes after the bad one.
    write(folder / "forged", completes + frame(0, scrambled("ba9876543210", "forged")) + frame(clientScrambled, "late"));
    write(folder / "late-service-frame", completes + frame(0, "not base64!") + frame(fromService, "late"));
    // The service refuses the first client frame; the client's stream fails.
    write(folder / "refused", std::string("\x00\x01", 2) + frame(clientScrambled, "hello") + frame(clientScrambled, "x"));
}

#else

// Must equal the key fuzz_http_server pairs its host with, or the scrambled seeds no longer match
// that host. Its 12 characters are also the "12" passed as pklen below.
const std::string key = "twelve-bytes";
const std::string host = "Host: 127.0.0.1\r\n";

// Each line in the headers argument must bring its own line end, because the text is joined as it
// stands.
std::string request(const std::string& method, const std::string& path, const std::string& headers = "",
                    const std::string& body = "")
{
    std::string text = method + " " + path + " HTTP/1.1\r\n" + host + headers;
    // An empty body gets no length header. The chunked seeds rely on this: they pass no body and
    // append their chunks after the blank line.
    if (!body.empty()) {
        text += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    }
    return text + "\r\n" + body;
}

// The length is written as a JSON string, which lets a seed carry "012" with its leading zero.
std::string container(const std::string& pklen, const std::string& echo = "hello")
{
    return R"({"messages":{"ClientType":[{"properties":{"pklen":")" + pklen + R"("}}],"Echo":[{"text":")" + echo +
           R"("}]}})";
}

// The token is followed by the key's length in decimal, 12 for the usual key, and the whole is
// scrambled with that same key.
std::string cookie(const std::string& withKey)
{
    return scrambled(withKey, std::string(connector::pairing_key::defaultHandshakeToken) + std::to_string(withKey.size()));
}

// The upgrade word is inserted unchecked before a line end, so it can carry a further header line,
// as the foreign-origin seed does.
std::string upgrade(const std::string& upgradeWord, const std::string& pem)
{
    return request("GET", "/messageservice/async/pairingkey",
                   "Connection: Upgrade\r\nUpgrade: " + upgradeWord +
                       "\r\nSec-WebSocket-Version: 13\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nCookie: pem=" +
                       pem + "\r\n");
}

void writeSeeds(const std::filesystem::path& folder)
{
    const std::string json = "/messageservice/json/pairingkey";
    write(folder / "amf", request("GET", "/connector/messagebroker/amf"));
    write(folder / "json-paired", request("POST", json, "", scrambled(key, container("12"))));
    write(folder / "json-leading-zero", request("POST", json, "", scrambled(key, container("012"))));
    write(folder / "json-post-lower-case", request("post", json, "", scrambled(key, container("12"))));
    write(folder / "json-foreign-origin",
          request("POST", json, "Origin: http://127.0.0.1:1\r\n", scrambled(key, container("12"))));
    // This key also has 12 characters, so the pklen inside is right and just the key differs.
    write(folder / "json-other-key", request("POST", json, "", scrambled("other-key-12", container("12"))));
    write(folder / "json-plain", request("POST", json, "", R"({"messages":{"Echo":[{"text":"no key needed"}]}})"));
    write(folder / "json-get", request("GET", json, "", R"({"messages":{"Echo":[{"text":"no key needed"}]}})"));
    write(folder / "json-options", request("OPTIONS", json));
    // Spelled out by hand because the request helper puts in the loopback host line itself.
    write(folder / "evil-host",
          "POST " + json + " HTTP/1.1\r\nHost: evil.example\r\nContent-Length: 1\r\n\r\nx");
    // This path and the next differ by one slash, which tells a match on a whole path segment from
    // a match on a bare prefix.
    write(folder / "toolbox", request("GET", "/dravex/toolbox/x"));
    write(folder / "static", request("GET", "/dravex/toolboxx"));
    write(folder / "step-up", request("GET", "/ui/../secret"));
    write(folder / "bayeux", request("GET", "/messageservice/async"));
    // Two requests on one connection: the HEAD carries a three-byte body that has to be consumed
    // before the POST can be read.
    write(folder / "head-then-post",
          request("HEAD", "/connector/messagebroker/amf", "", "abc") +
              request("POST", json, "Connection: close\r\n", scrambled(key, container("12"))));
    write(folder / "chunked",
          request("POST", json, "Transfer-Encoding: chunked\r\n") + "5\r\nhello\r\n0\r\n\r\n");
    // The header value is folded onto a second line. The GET after the empty chunked body shows
    // whether the reader found the right end of the first request.
    write(folder / "folded-transfer-encoding",
          request("POST", json, "Transfer-Encoding:\r\n chunked\r\n") + "0\r\n\r\n" + request("GET", "/connector/messagebroker/amf"));
    write(folder / "chunked-cut-trailer", request("POST", json, "Transfer-Encoding: chunked\r\n") + "0\r\nh");
    write(folder / "websocket", upgrade("websocket", cookie(key)));
    write(folder / "websocket-wrong-case", upgrade("WebSocket", cookie(key)));
    write(folder / "websocket-other-key", upgrade("websocket", cookie("another-key!")));
    write(folder / "websocket-foreign-origin", upgrade("websocket\r\nOrigin: http://localhost:1", cookie(key)));
    write(folder / "garbled", "\x01\x02 nonsense\r\n\r\n");
    // Announces 100 bytes but sends five, so the body is still incomplete when the input ends.
    write(folder / "cut", "POST /body HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\nshort");
}

#endif

} // namespace

// The writeSeeds passed on is the one the VN_SEED_FRAMES switch compiled in, so one build writes
// one kind of seed.
int main(int argc, char** argv)
{
    return vnfuzz::runSeedWriter(argc, argv, writeSeeds);
}
