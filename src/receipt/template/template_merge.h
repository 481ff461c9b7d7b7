#pragma once

// Merging a receipt template with a receipt document: the template is compiled, translated
// against the document and run; what it prints is the template output.

#include "foundation/text/buffer.h"

enum template_merge_failure {
    TEMPLATE_MERGE_OK = 0,
    TEMPLATE_MERGE_PARSER_ERRORS = 1, // the template has syntax or type errors
    TEMPLATE_MERGE_CODE_ERROR = 2,    // a loop's collection is missing in the document
    TEMPLATE_MERGE_RUN_ERROR = 3,     // the run left the lookup's error marked
};

// Appends what the template prints against the JSON document to `output`, followed by one
// zero byte when anything was printed. 1 when the template ran; 0 otherwise, with the reason
// in `failure` when it is not null. A document that is no valid JSON leaves every lookup
// unanswered: prints show "NN", conditions are false, and a loop stops the merge.
int template_merge(const char *template_text, const char *document_text, buffer_t output,
                   int *failure);
