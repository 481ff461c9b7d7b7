/*
 * Checks the SHA-256, SHA-384 and SHA-512 routines against the standard's vectors and shows that
 * feeding a message in pieces gives the same digest as one call. It also pins the end calls: the
 * hex End returns a pointer to its terminating zero and wipes the context, even with no buffer,
 * while Final writes the raw digest bytes in big-endian order. The *_hex helpers hash a whole
 * string in one Data call and return the text.
 */
#include "foundation/digest/sha2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// 56 bytes: with the 0x80 byte and the 8-byte length, the padding no longer fits one 64-byte
// SHA-256 block, so two blocks are hashed.
const char kTwoBlock256[] = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
// 112 bytes, the same case for SHA-512: 112 + 1 + 16 exceeds its 128-byte block.
const char kTwoBlock512[] = "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijk"
                            "lmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu";

// Views the string's bytes as sha2_byte; the length is passed separately, so no terminator is
// needed.
const sha2_byte *bytes(const std::string &s) {
    return reinterpret_cast<const sha2_byte *>(s.data());
}

std::string sha256_hex(const std::string &message) {
    // The string length constant leaves room for the hex digits and the terminating zero.
    char text[SHA256_DIGEST_STRING_LENGTH];
    SHA256_Data(bytes(message), message.size(), text);
    return text;
}

std::string sha384_hex(const std::string &message) {
    char text[SHA384_DIGEST_STRING_LENGTH];
    SHA384_Data(bytes(message), message.size(), text);
    return text;
}

std::string sha512_hex(const std::string &message) {
    char text[SHA512_DIGEST_STRING_LENGTH];
    SHA512_Data(bytes(message), message.size(), text);
    return text;
}

// One test vector: the digest helper to run, its input and the expected hex text.
struct Vector {
    std::string (*digest)(const std::string &);
    std::string message;
    const char *expected;
};

// The test vectors of the Secure Hash Standard.
TEST(Sha2Test, DigestsMatchTheStandardVectors) {
    const Vector vectors[] = {
        {sha256_hex, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {sha256_hex, "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {sha256_hex, kTwoBlock256,
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {sha384_hex, "abc",
         "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca1"
         "34c825a7"},
        {sha384_hex, "",
         "38b060a751ac96384cd9327eb1b1e36a21fdb71114be07434c0cc7bf63f6e1da274edebfe76f65fbd51ad2f1"
         "4898b95b"},
        {sha512_hex, "abc",
         "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23"
         "a3feebbd454d4423643ce80e2a9ac94fa54ca49f"},
        {sha512_hex, "",
         "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce47d0d13c5d85f2b0ff8318d2"
         "877eec2f63b931bd47417a81a538327af927da3e"},
        {sha512_hex, kTwoBlock512,
         "8e959b75dae313da8cf4f72814fc143f8f7779c6eb9f7fa17299aeadb6889018501d289e4900f7e4331b99de"
         "c4b5433ac7d329eeb6dd26545e96e55b874be909"},
    };
    for (const Vector &v : vectors)
        EXPECT_EQ(v.digest(v.message), v.expected) << "message \"" << v.message << "\"";
}

TEST(Sha2Test, MillionAsMatchTheStandardVectors) {
    const std::string million(1000000, 'a');
    EXPECT_EQ(sha256_hex(million),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    EXPECT_EQ(sha512_hex(million),
              "e718483d0ce769644e2e42c7bc15b4638e1f98b13b2044285632a803afa973ebde0ff244877ea60a4cb0"
              "432ce577c31beb009c5c2c49aa2e4eadb217ad8cc09b");
}

// Input split at every awkward place around the block and length-field borders
// must give the digest of the whole message at once.
TEST(Sha2Test, UpdatesInPiecesMatchOneUpdate) {
    std::string message;
    for (int i = 0; i < 300; ++i)
        message += static_cast<char>('a' + i % 26);
    // Lengths sit at the borders: 55 bytes plus the padding byte and 8-byte length fill one
    // SHA-256 block exactly while 56 need a second; 63 to 65 straddle the 64-byte block, and 111,
    // 112 and 127 to 129 do the same for SHA-512's 128-byte block and 16-byte length.
    const size_t pieces[] = {1, 3, 55, 56, 63, 64, 65, 111, 112, 127, 128, 129};
    for (size_t length : {size_t{55}, size_t{56}, size_t{64}, size_t{119}, size_t{300}}) {
        const std::string whole = message.substr(0, length);
        for (size_t piece : pieces) {
            SHA256_CTX c256;
            SHA512_CTX c512;
            SHA256_Init(&c256);
            SHA512_Init(&c512);
            // The last piece takes what is left; length 300 in pieces of 128 ends with 44 bytes.
            for (size_t at = 0; at < whole.size(); at += piece) {
                size_t n = std::min(piece, whole.size() - at);
                SHA256_Update(&c256, bytes(whole) + at, n);
                SHA512_Update(&c512, bytes(whole) + at, n);
            }
            char t256[SHA256_DIGEST_STRING_LENGTH], t512[SHA512_DIGEST_STRING_LENGTH];
            SHA256_End(&c256, t256);
            SHA512_End(&c512, t512);
            EXPECT_EQ(t256, sha256_hex(whole)) << "length " << length << " piece " << piece;
            EXPECT_EQ(t512, sha512_hex(whole)) << "length " << length << " piece " << piece;
        }
    }
}

TEST(Sha2Test, EndReturnsTheTerminatingZeroAndClearsTheContext) {
    SHA256_CTX context;
    SHA256_Init(&context);
    SHA256_Update(&context, bytes("abc"), 3);
    char text[SHA256_DIGEST_STRING_LENGTH];
    std::memset(text, 'x', sizeof text);

    char *end = SHA256_End(&context, text);

    // 32 digest bytes make 64 hex digits, so the terminator sits at text + 64; SHA-512 and SHA-384
    // give 128 and 96.
    EXPECT_EQ(end, text + 64);
    EXPECT_EQ(*end, '\0');
    EXPECT_STREQ(text, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // A value-initialised context is all zero bytes, so the memcmp shows End cleared every byte.
    const SHA256_CTX zero{};
    EXPECT_EQ(std::memcmp(&context, &zero, sizeof context), 0);

    SHA512_CTX context512;
    SHA512_Init(&context512);
    char text512[SHA512_DIGEST_STRING_LENGTH];
    EXPECT_EQ(SHA512_End(&context512, text512), text512 + 128);
    SHA384_CTX context384;
    SHA384_Init(&context384);
    char text384[SHA384_DIGEST_STRING_LENGTH];
    EXPECT_EQ(SHA384_End(&context384, text384), text384 + 96);
}

TEST(Sha2Test, EndWithoutBufferOnlyClearsTheContext) {
    SHA256_CTX context;
    SHA256_Init(&context);
    SHA256_Update(&context, bytes("abc"), 3);

    // With a null buffer End writes nothing, returns null and still clears the context.
    EXPECT_EQ(SHA256_End(&context, nullptr), nullptr);

    const SHA256_CTX zero{};
    EXPECT_EQ(std::memcmp(&context, &zero, sizeof context), 0);
}

TEST(Sha2Test, FinalWritesBigEndianBytesAndZeroLengthUpdateIsIgnored) {
    SHA256_CTX context;
    SHA256_Init(&context);
    // A null pointer with length 0 leaves the state as it was, so the digest is still that of abc.
    SHA256_Update(&context, nullptr, 0);
    SHA256_Update(&context, bytes("abc"), 3);
    sha2_byte digest[SHA256_DIGEST_LENGTH];

    SHA256_Final(digest, &context);

    // The first four bytes equal the first eight hex digits of the abc digest and the last byte
    // its last two, so Final stores each word most significant byte first.
    const std::vector<sha2_byte> head(digest, digest + 4);
    EXPECT_EQ(head, (std::vector<sha2_byte>{0xba, 0x78, 0x16, 0xbf}));
    EXPECT_EQ(digest[31], 0xad);
}

} // namespace
