/*
 * Resolves template paths against a JSON tree. Each lookup strips a private copy of the decorated
 * path, splits it at dots and walks object members one part at a time. Array lookups first pick an
 * element by position, then walk the rest of the item path inside it. Failures go into the
 * caller's int, and the walks keep going after a miss, so later steps just see null. The root node
 * and the error marker are plain globals behind get, set and init functions; nothing here frees
 * the root.
 */
#include "foundation/json/json_path.h"

#include "foundation/text/whole_file.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

// Starts null, so json_helper_get_root_node gives null until json_helper_set_root_node installs a
// document.
json_node_t g_json_root_node = nullptr;
int g_json_helper_error_marker = 0;

namespace {

// A stripped private copy of a decorated path.
std::string short_name_of(const char *path) {
    // The copy is needed because json_help_prepare_var_short_name writes zero bytes into its
    // argument. The result string is built from the pointer into `copy` while `copy` still lives.
    std::string copy(path);
    return json_help_prepare_var_short_name(copy.data());
}

int count_elements(json_node_t array) {
    int count = 0;
    // json_first_child gives null for anything but an array or object, so any other node counts as
    // 0.
    for (json_node_t element = json_first_child(array); element != nullptr; element = element->next)
        ++count;
    return count;
}

} // namespace

json_node_t json_helper_root_node_alloc_from_string(const char *text) {
    return json_decode(text);
}

json_node_t json_helper_root_node_alloc(void) {
    // The name is relative, so the file is looked for in the current working directory.
    const std::optional<std::string> text = read_whole_text_file("ticket.info.json");
    if (!text) {
        std::puts("There has been an error opening your file");
        return nullptr;
    }
    // Text that is not valid JSON gives null here with no message, unlike a failed read.
    return json_decode(text->c_str());
}

json_node_t json_helper_get_root_node(void) {
    return g_json_root_node;
}

void json_helper_set_root_node(json_node_t node) {
    g_json_root_node = node;
}

int json_helper_get_marked_error(void) {
    return g_json_helper_error_marker;
}

void json_helper_init_marked_error(void) {
    g_json_helper_error_marker = 0;
}

void json_helper_set_marked_error(int error) {
    g_json_helper_error_marker = error;
}

char *json_help_prepare_var_short_name(char *name) {
    if (name == nullptr || *name == '\0') return name;
    // Scans backward from the last byte and stops at the first character that is not }, ( or ).
    // Inner parentheses therefore stay: ${a(b).c()} becomes ${a(b).c before the leading strip.
    for (size_t i = std::strlen(name); i > 0; --i) {
        char &c = name[i - 1];
        if (c != '}' && c != '(' && c != ')') break;
        c = '\0';
    }
    // Every leading $ and { is skipped, however many there are: $${x} gives x.
    while (*name == '$' || *name == '{')
        ++name;
    return name;
}

json_node_t json_helper_get_member(json_node_t node, const char *path, int *error) {
    if (node == nullptr) {
        *error = jsonErrorNodeIsNull;
        return nullptr;
    }
    if (path == nullptr) {
        *error = jsonErrorMemberPathIsNull;
        return nullptr;
    }
    // The temporary stripped string lives until the full expression ends, so the walk reads it
    // intact.
    return json_helper_get_member_from_short_name(node, short_name_of(path).c_str(), error);
}

const char *json_helper_get_member_value(json_node_t node, const char *path, int *error) {
    json_node_t member = json_helper_get_member(node, path, error);
    // Testing *error, not only the member, means an error left in the int by an earlier call also
    // gives null; this is why callers clear it first.
    if (*error == 0 && member != nullptr && member->tag == JSON_STRING) return member->string_;
    return nullptr;
}

int json_helper_get_member_number_value(json_node_t node, const char *path, int *error) {
    json_node_t member = json_helper_get_member(node, path, error);
    if (*error == 0 && member != nullptr && member->tag == JSON_NUMBER)
        return static_cast<int>(member->number_);
    return -1;
}

json_node_t json_helper_get_member_from_short_name(json_node_t node, const char *short_path,
                                                   int *error) {
    if (short_path == nullptr) {
        *error = jsonErrorMemberPathIsNull;
        return nullptr;
    }
    // A missing member makes every further step miss as well: json_find_member
    // of a null node gives null.
    std::string_view rest(short_path);
    json_node_t current = node;
    for (;;) {
        // Example: sale.customer.name looks up sale, then customer inside it, then name inside
        // that.
        size_t dot = rest.find('.');
        std::string part(rest.substr(0, dot));
        current = json_find_member(current, part.c_str());
        // The error is set at a missed step, but the loop goes on with a null node.
        if (current == nullptr) *error = jsonErrorMemberNotFound;
        // A trailing dot ends the walk after the part before it, so "sale." behaves as "sale".
        if (dot == std::string_view::npos || dot + 1 == rest.size()) break;
        rest.remove_prefix(dot + 1);
    }
    return current;
}

int json_helper_get_array_length(json_node_t array, int *error) {
    *error = 0;
    if (array == nullptr) {
        *error = jsonErrorNodeIsNull;
        return -1;
    }
    // Not an array gives 0 with the error left alone, the same as an empty array.
    if (array->tag != JSON_ARRAY) return 0;
    return count_elements(array);
}

int json_helper_select_array_and_get_array_length(json_node_t node, const char *array_path,
                                                  int *error) {
    json_node_t array = json_helper_get_member(node, array_path, error);
    if (array == nullptr) {
        // json_helper_get_member has already stored 513 or 514 for a null node or path. 515 is
        // written only in the remaining case, so those codes survive.
        if (node != nullptr && array_path != nullptr) *error = jsonErrorMemberNotFound;
        return -1;
    }
    if (array->tag != JSON_ARRAY) return 0;
    return count_elements(array);
}

json_node_t json_helper_select_array_and_get_item_node_by_pos(json_node_t node,
                                                              const char *array_path,
                                                              const char *item_path, int index,
                                                              int *error) {
    if (node == nullptr) {
        *error = jsonErrorNodeIsNull;
        return nullptr;
    }
    if (array_path == nullptr || item_path == nullptr) {
        *error = jsonErrorMemberPathIsNull;
        return nullptr;
    }

    json_node_t array = json_helper_get_member(node, array_path, error);
    // The steps do not stop at a failure; each later test that misses writes 515 again.
    if (array == nullptr) *error = jsonErrorMemberNotFound;

    json_node_t element = json_find_element(array, index);
    if (element == nullptr) *error = jsonErrorMemberNotFound;

    // The item path begins with the loop variable's name, which names the element.
    std::string item = short_name_of(item_path);
    // Example: ${line.product_name} strips to line.product_name, and the erase leaves product_name
    // to look up in the element.
    size_t dot = item.find('.');
    if (dot == std::string::npos)
        *error = jsonErrorMemberNotFound;
    else
        item.erase(0, dot + 1);

    json_node_t found = json_helper_get_member_from_short_name(element, item.c_str(), error);
    if (found == nullptr) *error = jsonErrorMemberNotFound;
    return found;
}

const char *json_helper_select_array_and_get_item_node_value_by_pos(json_node_t node,
                                                                    const char *array_path,
                                                                    const char *item_path,
                                                                    int index, int *error) {
    json_node_t item = json_helper_select_array_and_get_item_node_by_pos(node, array_path,
                                                                         item_path, index, error);
    if (*error == 0 && item != nullptr && item->tag == JSON_STRING) return item->string_;
    return nullptr;
}

json_node_t json_helper_get_array_item_node_by_pos(json_node_t array, int index, int *error) {
    if (array == nullptr) {
        *error = jsonErrorNodeIsNull;
        return nullptr;
    }
    json_node_t element = json_find_element(array, index);
    // Unlike the path lookups, a miss here gives 516. Whether `array` is an array at all is left
    // to json_find_element.
    if (element == nullptr) *error = jsonErrorArrayItemNotFound;
    return element;
}
