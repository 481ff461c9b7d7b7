#pragma once

// SHA-256, SHA-384 and SHA-512 message digests (FIPS 180-2), as raw big-endian
// bytes or as lowercase hexadecimal text. The users' password digests are
// SHA-256 texts.
//
// Each digest follows the same pattern: Init, any number of Updates, then Final
// (raw bytes) or End (text). Both clear the context, which must be initialised
// again before reuse. Data does the three steps in one call.

#include <cstddef>
#include <cstdint>

typedef uint8_t sha2_byte;
typedef uint32_t sha2_word32;
typedef uint64_t sha2_word64;

#define SHA256_BLOCK_LENGTH 64
#define SHA256_DIGEST_LENGTH 32
#define SHA256_DIGEST_STRING_LENGTH (SHA256_DIGEST_LENGTH * 2 + 1)
#define SHA384_BLOCK_LENGTH 128
#define SHA384_DIGEST_LENGTH 48
#define SHA384_DIGEST_STRING_LENGTH (SHA384_DIGEST_LENGTH * 2 + 1)
#define SHA512_BLOCK_LENGTH 128
#define SHA512_DIGEST_LENGTH 64
#define SHA512_DIGEST_STRING_LENGTH (SHA512_DIGEST_LENGTH * 2 + 1)

typedef struct _SHA256_CTX {
    sha2_word32 state[8];
    sha2_word64 bitcount;                  // bits hashed so far
    sha2_byte buffer[SHA256_BLOCK_LENGTH]; // input not yet compressed
} SHA256_CTX;

typedef struct _SHA512_CTX {
    sha2_word64 state[8];
    sha2_word64 bitcount[2]; // 128-bit count of the bits hashed: [0] low, [1] high
    sha2_byte buffer[SHA512_BLOCK_LENGTH];
} SHA512_CTX;

typedef SHA512_CTX SHA384_CTX;

// Init ignores a null context. Update does nothing for a length of 0; otherwise
// the context and the data must not be null. Final writes the digest when
// `digest` is not null. End writes the digest as hexadecimal text followed by a
// zero byte and returns the address of that zero byte (the end of the text, not
// its start); given a null buffer it only clears the context and returns null.

void SHA256_Init(SHA256_CTX *context);
void SHA256_Update(SHA256_CTX *context, const sha2_byte *data, size_t len);
void SHA256_Final(sha2_byte digest[SHA256_DIGEST_LENGTH], SHA256_CTX *context);
char *SHA256_End(SHA256_CTX *context, char buffer[SHA256_DIGEST_STRING_LENGTH]);
char *SHA256_Data(const sha2_byte *data, size_t len, char digest[SHA256_DIGEST_STRING_LENGTH]);

void SHA384_Init(SHA384_CTX *context);
void SHA384_Update(SHA384_CTX *context, const sha2_byte *data, size_t len);
void SHA384_Final(sha2_byte digest[SHA384_DIGEST_LENGTH], SHA384_CTX *context);
char *SHA384_End(SHA384_CTX *context, char buffer[SHA384_DIGEST_STRING_LENGTH]);
char *SHA384_Data(const sha2_byte *data, size_t len, char digest[SHA384_DIGEST_STRING_LENGTH]);

void SHA512_Init(SHA512_CTX *context);
void SHA512_Update(SHA512_CTX *context, const sha2_byte *data, size_t len);
void SHA512_Final(sha2_byte digest[SHA512_DIGEST_LENGTH], SHA512_CTX *context);
char *SHA512_End(SHA512_CTX *context, char buffer[SHA512_DIGEST_STRING_LENGTH]);
char *SHA512_Data(const sha2_byte *data, size_t len, char digest[SHA512_DIGEST_STRING_LENGTH]);
