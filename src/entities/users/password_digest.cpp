/*
 * Makes salts from the system random source and SHA-256 digests of salt-and-password texts, and
 * fills a user record with the initial password. credentials_helper_set_initial_password chains
 * the others: a fresh salt, then the digest of salt, "--" and the initial password, written into
 * the record only when both exist. Each function writes its result into the caller's buffer
 * through write_text and wipes its own stack or string copies with explicit_bzero before
 * returning.
 */
#include "entities/users/password_digest.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/digest/sha2.h"
#include "foundation/registry/app_context.h"

namespace {

// The longest text the digest takes.
constexpr size_t k_max_digested_length = 16383;
// 32 random bytes become 64 hex characters, the same length as a digest text.
constexpr size_t k_salt_bytes = 32;

// Fills `out` from getrandom, or from /dev/urandom where the call is missing.
bool random_bytes(unsigned char *out, size_t length) {
    // getrandom may fill less than asked or be interrupted, so the loop continues until full,
    // retries on EINTR and stops on any other failure or a zero return.
    size_t filled = 0;
    while (filled < length) {
        const ssize_t got = getrandom(out + filled, length - filled, 0);
        if (got > 0) {
            filled += static_cast<size_t>(got);
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        break;
    }
    if (filled == length) return true;
    // Only a short fill reaches here, and /dev/urandom then refills the whole range from the
    // start, not just the missing tail.
    FILE *urandom = std::fopen("/dev/urandom", "rb");
    if (!urandom) return false;
    const bool complete = std::fread(out, 1, length, urandom) == length;
    std::fclose(urandom);
    return complete;
}

char *write_text(buffer_t buffer, const char *text) {
    buffer_clear(buffer);
    buffer_append_string(buffer, text);
    if (!buffer_append_space(buffer, 1)) return nullptr;
    return buffer_ptr(buffer);
}

} // namespace

char *secure_hash(const char *text, buffer_t buffer) {
    if (!buffer) return nullptr;
    char digest[SHA256_DIGEST_STRING_LENGTH] = {};
    const char *data = text ? text : "";
    SHA256_Data(reinterpret_cast<const sha2_byte *>(data), std::strlen(data), digest);
    char *result = write_text(buffer, digest);
    // The stack copy is wiped once the buffer holds the text, so the digest remains only in
    // `buffer`.
    explicit_bzero(digest, sizeof digest);
    return result;
}

char *credentials_helper_encrypt(const char *salt, const char *password, buffer_t buffer) {
    if (!buffer) return nullptr;
    // Example: salt "ab" and password "pw" are digested as the text "ab--pw".
    std::string text = salt ? salt : "";
    text += "--";
    text += password ? password : "";
    // The cut applies to the whole joined text, salt and separator included.
    if (text.size() > k_max_digested_length) text.resize(k_max_digested_length);
    char *result = secure_hash(text.c_str(), buffer);
    // The joined text holds the plain password, so its bytes are wiped before the string is
    // destroyed.
    explicit_bzero(text.data(), text.size());
    return result;
}

char *credentials_helper_make_salt(const char *, buffer_t buffer) {
    if (!buffer) return nullptr;
    buffer_clear(buffer);
    unsigned char bytes[k_salt_bytes];
    // On failure the buffer stays empty from the clear above.
    if (!random_bytes(bytes, sizeof bytes)) {
        std::fputs("credentials_helper_make_salt: no random bytes\n", stderr);
        return nullptr;
    }
    static const char digits[] = "0123456789abcdef";
    char salt[k_salt_bytes * 2 + 1] = {};
    // Each byte gives two characters, high nibble first: byte 0x3c becomes "3c".
    for (size_t i = 0; i < k_salt_bytes; ++i) {
        salt[2 * i] = digits[bytes[i] >> 4];
        salt[2 * i + 1] = digits[bytes[i] & 0x0f];
    }
    char *result = write_text(buffer, salt);
    explicit_bzero(bytes, sizeof bytes);
    explicit_bzero(salt, sizeof salt);
    return result;
}

const char *credentials_helper_initial_password(properties_set_t properties) {
    // A null set falls back to the list held in the global registry under properties_list_free.
    if (!properties) properties = objects_get<&properties_list_free>(get_global_app_objects());
    const char *password = properties_list_get(properties, PROPERTY_NEW_USER_PASSWORD);
    return password ? password : "";
}

int credentials_helper_set_initial_password(inv_user_t user, properties_set_t properties) {
    if (!user) return 0;
    buffer_t salt = buffer_alloc(SHA256_DIGEST_STRING_LENGTH);
    buffer_t digest = buffer_alloc(SHA256_DIGEST_STRING_LENGTH);
    int done = 0;
    // The record is touched only after salt and digest both exist, so a failed step leaves it
    // unchanged.
    if (salt && digest && credentials_helper_make_salt(nullptr, salt) &&
        credentials_helper_encrypt(buffer_ptr(salt),
                                   credentials_helper_initial_password(properties), digest)) {
        INV_USER_SET_SALT(user, buffer_ptr(salt));
        INV_USER_SET_HASHED_PASSWORD(user, buffer_ptr(digest));
        INV_USER_SET_CHANGE_PASSWORD_NEXT_LOGON(user, "1");
        done = 1;
    }
    for (buffer_t b : {salt, digest}) {
        if (b) buffer_set(b, 0); // the texts must not linger in freed memory
        buffer_free(b);
    }
    return done;
}
