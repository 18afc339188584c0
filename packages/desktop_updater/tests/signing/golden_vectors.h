/*
 * Holds two input documents, each paired with the exact bytes that its parsed form must sign. The
 * tests compare the pairs byte for byte, so a change to an input or to the canonical rules has to
 * be carried into the matching expected string by hand.
 */
#pragma once
// Golden vectors: feed documents as a pipeline might publish them (keys in any order, white space,
// unknown keys, defaults left out) and their canonical signing bytes, written out by hand.

namespace golden {

inline constexpr const char* descriptor = R"({
  "version": "2.0.0",
  "schemaVersion": 3,
  "appName": "Varnel",
  "packageId": "com.varnel.varnel",
  "platform": "linux",
  "artifact": {
    "url": "https://updates.example.com/v/varnel.zip",
    "kind": "zip",
    "length": 1024,
    "sha256": "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"
  },
  "install": { "strategy": "wholeBundleReplace" },
  "unknown": true,
  "signature": { "value": "c2lnbmF0dXJl", "publicKeyId": "k1", "algorithm": "ed25519" },
  "generatedAt": "2026-01-02T03:04:05Z"
})";

// Compared with the input, channel and minimumUpdaterVersion appear with their defaults, the time
// gains milliseconds, the unknown key is gone, and the signature keeps its algorithm and key id
// but has an empty value.
inline constexpr const char* descriptorCanonical =
    R"({"appName":"Varnel","artifact":{"kind":"zip","length":1024,)"
    R"("sha256":"0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef",)"
    R"("url":"https://updates.example.com/v/varnel.zip"},"channel":"stable",)"
    R"("generatedAt":"2026-01-02T03:04:05.000Z","install":{"strategy":"wholeBundleReplace"},)"
    R"("minimumUpdaterVersion":"","packageId":"com.varnel.varnel","platform":"linux","schemaVersion":3,)"
    R"("signature":{"algorithm":"ed25519","publicKeyId":"k1","value":""},"version":"2.0.0"})";

inline constexpr const char* index = R"({
  "items": [
    {
      "release": "https://updates.example.com/2.0.0/release.json",
      "platform": "linux",
      "version": "2.0.0",
      "shortVersion": 20,
      "rollout": { "salt": " s ", "percentage": 100 }
    }
  ],
  "supportPolicy": { "enforcedAfter": "2026-03-01T09:00:00+09:00", "minimumSupportedVersion": " 1.5.0 " },
  "schemaVersion": 3,
  "appName": "Varnel"
})";

// The input's shortVersion 20 is signed as buildNumber 20, and 09:00 at +09:00 becomes 00:00 UTC.
// The minimum version is trimmed while the salt keeps its spaces. No signature key is written, as
// the input has none.
inline constexpr const char* indexCanonical =
    R"({"appName":"Varnel","items":[{"buildNumber":20,"channel":"stable","mandatory":false,"platform":"linux",)"
    R"("release":"https://updates.example.com/2.0.0/release.json","rollout":{"percentage":100,"salt":" s "},)"
    R"("version":"2.0.0"}],"schemaVersion":3,)"
    R"("supportPolicy":{"enforcedAfter":"2026-03-01T00:00:00.000Z","minimumSupportedVersion":"1.5.0"}})";

} // namespace golden
