/*
 * Computes SHA-256, SHA-384 and SHA-512 digests through a streaming interface. Init loads a start
 * state into a context, Update buffers input and compresses each full block with a Transform, and
 * Final pads the tail, compresses it and writes the state out big-endian. End runs Final and turns
 * the digest into lowercase hex, and Data does Init, one Update and End for a single buffer.
 * SHA-384 shares SHA-512's context, Update, Transform and padding, and differs only in its start
 * values and shorter output. Final and End wipe the context, so a context must be initialised
 * again before reuse.
 */
#include "foundation/digest/sha2.h"

#include <cassert>
#include <cstring>

namespace {

// ---- Constants of the standard -----------------------------------------------
// Round constants: the first bits of the fractional parts of the cube roots of
// the first 64 (SHA-256) or 80 (SHA-384, SHA-512) primes. Initial hash values:
// the first bits of the fractional parts of the square roots of the first eight
// primes (SHA-256, SHA-512) or of the ninth to sixteenth (SHA-384).

constexpr sha2_word32 K256[64] = {
    0x428a2f98U, 0x71374491U, 0xb5c0fbcfU, 0xe9b5dba5U, 0x3956c25bU, 0x59f111f1U, 0x923f82a4U,
    0xab1c5ed5U, 0xd807aa98U, 0x12835b01U, 0x243185beU, 0x550c7dc3U, 0x72be5d74U, 0x80deb1feU,
    0x9bdc06a7U, 0xc19bf174U, 0xe49b69c1U, 0xefbe4786U, 0x0fc19dc6U, 0x240ca1ccU, 0x2de92c6fU,
    0x4a7484aaU, 0x5cb0a9dcU, 0x76f988daU, 0x983e5152U, 0xa831c66dU, 0xb00327c8U, 0xbf597fc7U,
    0xc6e00bf3U, 0xd5a79147U, 0x06ca6351U, 0x14292967U, 0x27b70a85U, 0x2e1b2138U, 0x4d2c6dfcU,
    0x53380d13U, 0x650a7354U, 0x766a0abbU, 0x81c2c92eU, 0x92722c85U, 0xa2bfe8a1U, 0xa81a664bU,
    0xc24b8b70U, 0xc76c51a3U, 0xd192e819U, 0xd6990624U, 0xf40e3585U, 0x106aa070U, 0x19a4c116U,
    0x1e376c08U, 0x2748774cU, 0x34b0bcb5U, 0x391c0cb3U, 0x4ed8aa4aU, 0x5b9cca4fU, 0x682e6ff3U,
    0x748f82eeU, 0x78a5636fU, 0x84c87814U, 0x8cc70208U, 0x90befffaU, 0xa4506cebU, 0xbef9a3f7U,
    0xc67178f2U,
};
// Init copies these words into the state, and each block's Transform adds onto them, so the state
// carries the chain from block to block.
constexpr sha2_word32 sha256_initial_hash_value[8] = {
    0x6a09e667U, 0xbb67ae85U, 0x3c6ef372U, 0xa54ff53aU,
    0x510e527fU, 0x9b05688cU, 0x1f83d9abU, 0x5be0cd19U,
};
// SHA512_Transform indexes this table by round and uses one constant in each of its 80 rounds.
// SHA-384 uses the same table.
constexpr sha2_word64 K512[80] = {
    0x428a2f98d728ae22ULL, 0x7137449123ef65cdULL, 0xb5c0fbcfec4d3b2fULL, 0xe9b5dba58189dbbcULL,
    0x3956c25bf348b538ULL, 0x59f111f1b605d019ULL, 0x923f82a4af194f9bULL, 0xab1c5ed5da6d8118ULL,
    0xd807aa98a3030242ULL, 0x12835b0145706fbeULL, 0x243185be4ee4b28cULL, 0x550c7dc3d5ffb4e2ULL,
    0x72be5d74f27b896fULL, 0x80deb1fe3b1696b1ULL, 0x9bdc06a725c71235ULL, 0xc19bf174cf692694ULL,
    0xe49b69c19ef14ad2ULL, 0xefbe4786384f25e3ULL, 0x0fc19dc68b8cd5b5ULL, 0x240ca1cc77ac9c65ULL,
    0x2de92c6f592b0275ULL, 0x4a7484aa6ea6e483ULL, 0x5cb0a9dcbd41fbd4ULL, 0x76f988da831153b5ULL,
    0x983e5152ee66dfabULL, 0xa831c66d2db43210ULL, 0xb00327c898fb213fULL, 0xbf597fc7beef0ee4ULL,
    0xc6e00bf33da88fc2ULL, 0xd5a79147930aa725ULL, 0x06ca6351e003826fULL, 0x142929670a0e6e70ULL,
    0x27b70a8546d22ffcULL, 0x2e1b21385c26c926ULL, 0x4d2c6dfc5ac42aedULL, 0x53380d139d95b3dfULL,
    0x650a73548baf63deULL, 0x766a0abb3c77b2a8ULL, 0x81c2c92e47edaee6ULL, 0x92722c851482353bULL,
    0xa2bfe8a14cf10364ULL, 0xa81a664bbc423001ULL, 0xc24b8b70d0f89791ULL, 0xc76c51a30654be30ULL,
    0xd192e819d6ef5218ULL, 0xd69906245565a910ULL, 0xf40e35855771202aULL, 0x106aa07032bbd1b8ULL,
    0x19a4c116b8d2d0c8ULL, 0x1e376c085141ab53ULL, 0x2748774cdf8eeb99ULL, 0x34b0bcb5e19b48a8ULL,
    0x391c0cb3c5c95a63ULL, 0x4ed8aa4ae3418acbULL, 0x5b9cca4f7763e373ULL, 0x682e6ff3d6b2b8a3ULL,
    0x748f82ee5defb2fcULL, 0x78a5636f43172f60ULL, 0x84c87814a1f0ab72ULL, 0x8cc702081a6439ecULL,
    0x90befffa23631e28ULL, 0xa4506cebde82bde9ULL, 0xbef9a3f7b2c67915ULL, 0xc67178f2e372532bULL,
    0xca273eceea26619cULL, 0xd186b8c721c0c207ULL, 0xeada7dd6cde0eb1eULL, 0xf57d4f7fee6ed178ULL,
    0x06f067aa72176fbaULL, 0x0a637dc5a2c898a6ULL, 0x113f9804bef90daeULL, 0x1b710b35131c471bULL,
    0x28db77f523047d84ULL, 0x32caab7b40c72493ULL, 0x3c9ebe0a15c9bebcULL, 0x431d67c49c100d4cULL,
    0x4cc5d4becb3e42b6ULL, 0x597f299cfc657e2aULL, 0x5fcb6fab3ad6faecULL, 0x6c44198c4a475817ULL,
};
constexpr sha2_word64 sha384_initial_hash_value[8] = {
    0xcbbb9d5dc1059ed8ULL, 0x629a292a367cd507ULL, 0x9159015a3070dd17ULL, 0x152fecd8f70e5939ULL,
    0x67332667ffc00b31ULL, 0x8eb44a8768581511ULL, 0xdb0c2e0d64f98fa7ULL, 0x47b5481dbefa4fa4ULL,
};
constexpr sha2_word64 sha512_initial_hash_value[8] = {
    0x6a09e667f3bcc908ULL, 0xbb67ae8584caa73bULL, 0x3c6ef372fe94f82bULL, 0xa54ff53a5f1d36f1ULL,
    0x510e527fade682d1ULL, 0x9b05688c2b3e6c1fULL, 0x1f83d9abfb41bd6bULL, 0x5be0cd19137e2179ULL,
};

// write_hex indexes this table with one nibble, 0 to 15.
constexpr char sha2_hex_digits[] = "0123456789abcdef";

// ---- Helpers -----------------------------------------------------------------

constexpr sha2_word32 rotr32(sha2_word32 x, int n) {
    // n must lie in 1 to 31, because n of 0 would shift by 32, which C++ leaves undefined. Every
    // caller passes a fixed count from 2 to 25.
    return (x >> n) | (x << (32 - n));
}
constexpr sha2_word64 rotr64(sha2_word64 x, int n) {
    // For the same reason n must lie in 1 to 63. Callers pass fixed counts from 1 to 61.
    return (x >> n) | (x << (64 - n));
}

template <typename Word> constexpr Word ch(Word x, Word y, Word z) {
    // Each bit of x picks the bit of y where it is 1 and of z where it is 0. For x=1100, y=1010,
    // z=0110: x&y=1000 and ~x&z=0010, so the result is 1010.
    return (x & y) ^ (~x & z);
}
template <typename Word> constexpr Word maj(Word x, Word y, Word z) {
    // Each bit of the result is 1 when at least two of the three inputs have it set.
    return (x & y) ^ (x & z) ^ (y & z);
}

template <typename Word> Word load_be(const sha2_byte *p) {
    // Reads sizeof(Word) bytes with the first byte most significant, whatever the machine's own
    // byte order. For example, bytes 01 02 03 04 give 0x01020304.
    Word w = 0;
    for (size_t i = 0; i < sizeof(Word); ++i)
        w = (w << 8) | p[i];
    return w;
}

template <typename Word> void store_be(Word w, sha2_byte *p) {
    // Fills from the last byte backwards, taking the low eight bits each time. So 0x01020304 is
    // written as 01 02 03 04, undoing load_be.
    for (size_t i = sizeof(Word); i > 0; --i) {
        p[i - 1] = static_cast<sha2_byte>(w & 0xFF);
        w >>= 8;
    }
}

// Writes `len` digest bytes as lowercase hexadecimal, high nibble first, and a
// zero byte; gives the address of the zero byte.
char *write_hex(const sha2_byte *digest, size_t len, char *buffer) {
    // The buffer needs 2*len+1 characters. For example, byte 0xa7 becomes 'a' then '7'.
    for (size_t i = 0; i < len; ++i) {
        *buffer++ = sha2_hex_digits[digest[i] >> 4];
        *buffer++ = sha2_hex_digits[digest[i] & 0x0F];
    }
    *buffer = '\0';
    return buffer;
}

// ---- SHA-256 -----------------------------------------------------------------

void SHA256_Transform(SHA256_CTX *context, const sha2_byte *block) {
    // Builds the message schedule: the block's 16 big-endian words, expanded to 64 by mixing four
    // earlier words into each new one. The block must hold 64 bytes.
    sha2_word32 w[64];
    for (int t = 0; t < 16; ++t)
        w[t] = load_be<sha2_word32>(block + 4 * t);
    for (int t = 16; t < 64; ++t) {
        sha2_word32 s0 = rotr32(w[t - 15], 7) ^ rotr32(w[t - 15], 18) ^ (w[t - 15] >> 3);
        sha2_word32 s1 = rotr32(w[t - 2], 17) ^ rotr32(w[t - 2], 19) ^ (w[t - 2] >> 10);
        w[t] = s1 + w[t - 7] + s0 + w[t - 16];
    }

    // The 64 rounds work on a copy of the state. Only when all of them are done is each result
    // added back onto its word.
    sha2_word32 a = context->state[0], b = context->state[1], c = context->state[2],
                d = context->state[3], e = context->state[4], f = context->state[5],
                g = context->state[6], h = context->state[7];
    for (int t = 0; t < 64; ++t) {
        sha2_word32 sigma1 = rotr32(e, 6) ^ rotr32(e, 11) ^ rotr32(e, 25);
        sha2_word32 sigma0 = rotr32(a, 2) ^ rotr32(a, 13) ^ rotr32(a, 22);
        sha2_word32 t1 = h + sigma1 + ch(e, f, g) + K256[t] + w[t];
        sha2_word32 t2 = sigma0 + maj(a, b, c);
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    context->state[0] += a;
    context->state[1] += b;
    context->state[2] += c;
    context->state[3] += d;
    context->state[4] += e;
    context->state[5] += f;
    context->state[6] += g;
    context->state[7] += h;
}

// ---- SHA-512 (and SHA-384) ---------------------------------------------------

void SHA512_Transform(SHA512_CTX *context, const sha2_byte *block) {
    // Works like SHA256_Transform, but with 64-bit words, other rotation counts and 80 rounds. The
    // block must hold 128 bytes, 16 words of 8.
    sha2_word64 w[80];
    for (int t = 0; t < 16; ++t)
        w[t] = load_be<sha2_word64>(block + 8 * t);
    for (int t = 16; t < 80; ++t) {
        sha2_word64 s0 = rotr64(w[t - 15], 1) ^ rotr64(w[t - 15], 8) ^ (w[t - 15] >> 7);
        sha2_word64 s1 = rotr64(w[t - 2], 19) ^ rotr64(w[t - 2], 61) ^ (w[t - 2] >> 6);
        w[t] = s1 + w[t - 7] + s0 + w[t - 16];
    }

    sha2_word64 a = context->state[0], b = context->state[1], c = context->state[2],
                d = context->state[3], e = context->state[4], f = context->state[5],
                g = context->state[6], h = context->state[7];
    for (int t = 0; t < 80; ++t) {
        sha2_word64 sigma1 = rotr64(e, 14) ^ rotr64(e, 18) ^ rotr64(e, 41);
        sha2_word64 sigma0 = rotr64(a, 28) ^ rotr64(a, 34) ^ rotr64(a, 39);
        sha2_word64 t1 = h + sigma1 + ch(e, f, g) + K512[t] + w[t];
        sha2_word64 t2 = sigma0 + maj(a, b, c);
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    context->state[0] += a;
    context->state[1] += b;
    context->state[2] += c;
    context->state[3] += d;
    context->state[4] += e;
    context->state[5] += f;
    context->state[6] += g;
    context->state[7] += h;
}

// Pads the message (a one bit, zeros, the 128-bit length) and compresses the
// last block or two; the final step of both SHA-384 and SHA-512.
void SHA512_Last(SHA512_CTX *context) {
    // Counts the bytes waiting in the buffer, taken from the low word of the bit count alone. That
    // is enough because the block size divides 2^61, the byte range of that word.
    size_t used = (context->bitcount[0] >> 3) % SHA512_BLOCK_LENGTH;
    context->buffer[used++] = 0x80;
    // The 0x80 byte and the 16-byte length must fit together in one block. With 111 bytes waiting,
    // used becomes 112 and everything fits. With 112 bytes, used is 113, and the padding spills
    // into an extra block of zeros and length.
    if (used > SHA512_BLOCK_LENGTH - 16) {
        std::memset(context->buffer + used, 0, SHA512_BLOCK_LENGTH - used);
        SHA512_Transform(context, context->buffer);
        used = 0;
    }
    std::memset(context->buffer + used, 0, SHA512_BLOCK_LENGTH - 16 - used);
    // The 128-bit length goes into the block's last 16 bytes big-endian, high word first.
    store_be(context->bitcount[1], context->buffer + SHA512_BLOCK_LENGTH - 16);
    store_be(context->bitcount[0], context->buffer + SHA512_BLOCK_LENGTH - 8);
    SHA512_Transform(context, context->buffer);
}

} // namespace

// clang-format off
// (The assertions are kept byte for byte: their text is what a failure prints.)
#define ASSERT_SHA256_UPDATE assert(context != (SHA256_CTX*)0 && data != (sha2_byte*)0)
// Like every assert, this check disappears when NDEBUG is defined. Final and End then depend on
// the caller for a non-null context.
#define ASSERT_SHA256_CONTEXT assert(context != (SHA256_CTX*)0)
#define ASSERT_SHA512_UPDATE assert(context != (SHA512_CTX*)0 && data != (sha2_byte*)0)
#define ASSERT_SHA512_CONTEXT assert(context != (SHA512_CTX*)0)
#define ASSERT_SHA384_CONTEXT assert(context != (SHA384_CTX*)0)
// clang-format on

void SHA256_Init(SHA256_CTX *context) {
    if (context == nullptr) return;
    std::memcpy(context->state, sha256_initial_hash_value, sizeof context->state);
    std::memset(context->buffer, 0, sizeof context->buffer);
    // Update and Final find the buffered bytes from this bit count alone, so it must start at zero
    // together with the fresh state.
    context->bitcount = 0;
}

void SHA256_Update(SHA256_CTX *context, const sha2_byte *data, size_t len) {
    // An empty update returns before the assertion, so null data with length 0 is accepted and
    // changes nothing.
    if (len == 0) return;
    ASSERT_SHA256_UPDATE;

    // For example, after 100 bytes the count is 800 bits: 36 bytes wait in the buffer and 28 bytes
    // of room are left.
    size_t used = (context->bitcount >> 3) % SHA256_BLOCK_LENGTH;
    // The count is raised before any buffering, so it already covers this input. It is a 64-bit
    // count of bits and wraps on overflow.
    context->bitcount += static_cast<sha2_word64>(len) << 3;
    if (used > 0) {
        size_t room = SHA256_BLOCK_LENGTH - used;
        // Continuing the example, 30 more bytes fill the 28 bytes of room and that block is
        // compressed. The 2 bytes left over become the new buffered tail.
        if (len < room) {
            std::memcpy(context->buffer + used, data, len);
            return;
        }
        std::memcpy(context->buffer + used, data, room);
        SHA256_Transform(context, context->buffer);
        data += room;
        len -= room;
    }
    // Whole blocks are compressed straight from the caller's data without copying; only a tail
    // shorter than a block is kept.
    for (; len >= SHA256_BLOCK_LENGTH; data += SHA256_BLOCK_LENGTH, len -= SHA256_BLOCK_LENGTH)
        SHA256_Transform(context, data);
    if (len > 0) std::memcpy(context->buffer, data, len);
}

void SHA256_Final(sha2_byte digest[SHA256_DIGEST_LENGTH], SHA256_CTX *context) {
    ASSERT_SHA256_CONTEXT;

    // A null digest skips the hashing, and the context is only wiped.
    if (digest != nullptr) {
        size_t used = (context->bitcount >> 3) % SHA256_BLOCK_LENGTH;
        context->buffer[used++] = 0x80;
        // This is the same padding as SHA512_Last, but with an 8-byte length. With 55 bytes
        // waiting, the 0x80 lands at 55 and all fits; with 56 or more, an extra block is needed.
        if (used > SHA256_BLOCK_LENGTH - 8) {
            std::memset(context->buffer + used, 0, SHA256_BLOCK_LENGTH - used);
            SHA256_Transform(context, context->buffer);
            used = 0;
        }
        std::memset(context->buffer + used, 0, SHA256_BLOCK_LENGTH - 8 - used);
        // The 64-bit bit count goes into the last 8 bytes, big-endian.
        store_be(context->bitcount, context->buffer + SHA256_BLOCK_LENGTH - 8);
        SHA256_Transform(context, context->buffer);
        // The digest is the eight state words, each written big-endian: 32 bytes.
        for (int i = 0; i < 8; ++i)
            store_be(context->state[i], digest + 4 * i);
    }
    // The context is wiped whether or not a digest was written.
    std::memset(context, 0, sizeof *context);
}

char *SHA256_End(SHA256_CTX *context, char buffer[SHA256_DIGEST_STRING_LENGTH]) {
    ASSERT_SHA256_CONTEXT;

    // Without a buffer nothing is hashed, but the context is still wiped so no partial state
    // remains.
    if (buffer == nullptr) {
        std::memset(context, 0, sizeof *context);
        return nullptr;
    }
    sha2_byte digest[SHA256_DIGEST_LENGTH];
    SHA256_Final(digest, context);
    // The hex text is 64 characters plus a zero. The address returned is that of the zero, not the
    // start of the text.
    char *end = write_hex(digest, SHA256_DIGEST_LENGTH, buffer);
    // The binary digest on the stack is cleared once it has been copied out as hex.
    std::memset(digest, 0, sizeof digest);
    return end;
}

// Hashes one buffer in a single call. Like SHA256_End, it gives the end of the hex text, so read
// the result from digest itself.
char *SHA256_Data(const sha2_byte *data, size_t len, char digest[SHA256_DIGEST_STRING_LENGTH]) {
    SHA256_CTX context;
    SHA256_Init(&context);
    SHA256_Update(&context, data, len);
    return SHA256_End(&context, digest);
}

void SHA512_Init(SHA512_CTX *context) {
    if (context == nullptr) return;
    std::memcpy(context->state, sha512_initial_hash_value, sizeof context->state);
    std::memset(context->buffer, 0, sizeof context->buffer);
    context->bitcount[0] = context->bitcount[1] = 0;
}

void SHA512_Update(SHA512_CTX *context, const sha2_byte *data, size_t len) {
    if (len == 0) return;
    ASSERT_SHA512_UPDATE;

    size_t used = (context->bitcount[0] >> 3) % SHA512_BLOCK_LENGTH;
    // The bit count is 128 bits in two words, with bitcount[0] the low one. Adding len*8 therefore
    // needs a carry, plus the bits of len that the shift pushes past 64.
    sha2_word64 bits = static_cast<sha2_word64>(len) << 3;
    context->bitcount[0] += bits;
    // Unsigned addition wraps, so a sum below the value added means a carry into the high word.
    if (context->bitcount[0] < bits) ++context->bitcount[1];
    // len<<3 loses the top three bits of a 64-bit len, and they belong in the high word. For
    // example, len = 2^61 makes bits 0 and adds 1 here.
    context->bitcount[1] += static_cast<sha2_word64>(len) >> 61;
    if (used > 0) {
        size_t room = SHA512_BLOCK_LENGTH - used;
        if (len < room) {
            std::memcpy(context->buffer + used, data, len);
            return;
        }
        std::memcpy(context->buffer + used, data, room);
        SHA512_Transform(context, context->buffer);
        data += room;
        len -= room;
    }
    for (; len >= SHA512_BLOCK_LENGTH; data += SHA512_BLOCK_LENGTH, len -= SHA512_BLOCK_LENGTH)
        SHA512_Transform(context, data);
    if (len > 0) std::memcpy(context->buffer, data, len);
}

void SHA512_Final(sha2_byte digest[SHA512_DIGEST_LENGTH], SHA512_CTX *context) {
    ASSERT_SHA512_CONTEXT;

    if (digest != nullptr) {
        // The digest is the eight 64-bit state words, 64 bytes. A null digest only wipes the
        // context.
        SHA512_Last(context);
        for (int i = 0; i < 8; ++i)
            store_be(context->state[i], digest + 8 * i);
    }
    std::memset(context, 0, sizeof *context);
}

char *SHA512_End(SHA512_CTX *context, char buffer[SHA512_DIGEST_STRING_LENGTH]) {
    ASSERT_SHA512_CONTEXT;

    if (buffer == nullptr) {
        std::memset(context, 0, sizeof *context);
        return nullptr;
    }
    sha2_byte digest[SHA512_DIGEST_LENGTH];
    SHA512_Final(digest, context);
    // The hex text is 128 characters plus a zero, and the zero's address is returned.
    char *end = write_hex(digest, SHA512_DIGEST_LENGTH, buffer);
    std::memset(digest, 0, sizeof digest);
    return end;
}

// Hashes one buffer in a single call. As with SHA256_Data, the result points at the end of the hex
// text in digest.
char *SHA512_Data(const sha2_byte *data, size_t len, char digest[SHA512_DIGEST_STRING_LENGTH]) {
    SHA512_CTX context;
    SHA512_Init(&context);
    SHA512_Update(&context, data, len);
    return SHA512_End(&context, digest);
}

void SHA384_Init(SHA384_CTX *context) {
    if (context == nullptr) return;
    // SHA-384 takes its own start values; the rest of the context is prepared as for SHA-512.
    std::memcpy(context->state, sha384_initial_hash_value, sizeof context->state);
    std::memset(context->buffer, 0, sizeof context->buffer);
    context->bitcount[0] = context->bitcount[1] = 0;
}

void SHA384_Update(SHA384_CTX *context, const sha2_byte *data, size_t len) {
    // Passing the context straight on requires SHA384_CTX to be usable as an SHA512_CTX. Buffering
    // and the 128-bit count are SHA-512's, and an assertion failure here names SHA512_CTX.
    SHA512_Update(context, data, len);
}

void SHA384_Final(sha2_byte digest[SHA384_DIGEST_LENGTH], SHA384_CTX *context) {
    ASSERT_SHA384_CONTEXT;

    if (digest != nullptr) {
        SHA512_Last(context);
        // SHA-384 is SHA-512 with its own start values, cut to six words.
        for (int i = 0; i < 6; ++i)
            store_be(context->state[i], digest + 8 * i);
    }
    // The whole context is wiped, including the two state words that are left out of the digest.
    std::memset(context, 0, sizeof *context);
}

char *SHA384_End(SHA384_CTX *context, char buffer[SHA384_DIGEST_STRING_LENGTH]) {
    ASSERT_SHA384_CONTEXT;

    if (buffer == nullptr) {
        std::memset(context, 0, sizeof *context);
        return nullptr;
    }
    sha2_byte digest[SHA384_DIGEST_LENGTH];
    SHA384_Final(digest, context);
    // Six words of eight bytes give a 48-byte digest and 96 hex characters, and the zero's address
    // is returned.
    char *end = write_hex(digest, SHA384_DIGEST_LENGTH, buffer);
    std::memset(digest, 0, sizeof digest);
    return end;
}

// Hashes one buffer in a single call with SHA-384. The result points at the end of the hex text in
// digest.
char *SHA384_Data(const sha2_byte *data, size_t len, char digest[SHA384_DIGEST_STRING_LENGTH]) {
    SHA384_CTX context;
    SHA384_Init(&context);
    SHA384_Update(&context, data, len);
    return SHA384_End(&context, digest);
}
