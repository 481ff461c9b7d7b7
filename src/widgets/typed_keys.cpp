/*
 * A key event counts as a plain character only when Alt and Ctrl are both up and its Unicode code
 * is at least a space and is not Delete.
 */
#include "widgets/typed_keys.h"

#include <wx/defs.h>
#include <wx/event.h>

bool key_types_plain_character(const wxKeyEvent &key) {
    const wxChar typed = key.GetUnicodeKey();
    return !key.HasModifiers() && typed != WXK_NONE && typed >= WXK_SPACE && typed != WXK_DELETE;
}
