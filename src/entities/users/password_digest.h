#pragma once

// Password digests and salts of the users.
//
// A stored digest is the SHA-256 of salt + "--" + password, as 64 lowercase
// hexadecimal characters; the salt is 64 lowercase hexadecimal characters too
// (32 bytes from the system's random source). Neither, nor any password, is
// ever printed.

#include "entities/users/inv_user.h"
#include "foundation/config/properties.h"
#include "foundation/text/buffer.h"

// The property that holds the password given to a new user and to a user
// whose password is reset; without it the password is empty.
#define PROPERTY_NEW_USER_PASSWORD "new_user_password"

// Empties `buffer`, writes the SHA-256 of `text` (null counts as "") as 64
// lowercase hexadecimal characters and a zero byte, and gives the text.
char *secure_hash(const char *text, buffer_t buffer);

// Empties `buffer` and writes the digest of salt + "--" + password (null texts
// count as ""); the digested text is cut at 16,383 bytes, as stored digests
// were made. Gives the buffer's text.
char *credentials_helper_encrypt(const char *salt, const char *password, buffer_t buffer);

// Empties `buffer` and writes a new salt from the system's random source;
// gives the buffer's text, or null (buffer empty) when no random bytes could
// be had. The password plays no part in it.
char *credentials_helper_make_salt(const char *password, buffer_t buffer);

// The password for a new or reset user: the property PROPERTY_NEW_USER_PASSWORD
// of `properties` (the registry's property list when null), else "".
const char *credentials_helper_initial_password(properties_set_t properties);

// Gives `user` a fresh salt, the digest of the initial password and the flag
// to change it at the next login (values only: a new user is then saved, a
// stored one written with inv_user_save_password_change). 1, or 0 when no salt
// could be made (the record is then unchanged).
int credentials_helper_set_initial_password(inv_user_t user, properties_set_t properties);
