// begin_comparison and end_comparison: the second document opened beside
// the first, read only, and closed again.
#include <cerrno>
#include <utility>

#include "compare/compare.h"
#include "screen/page_geometry.h"
#include "viewer/movement.h"

// Gives nullptr once the file is open, else the text to show. Only cannot_open looks at
// error_number: ENOENT or ENOTDIR reads "File not found", while EACCES, say, reads "File cannot be
// read".
const char* open_other_file(const std::string& name, Document& other, int& error_number) {
    switch (open_other(name, other, error_number)) {
        case OtherCheck::opened: return nullptr;
        case OtherCheck::not_regular: return "Not a regular file";
        case OtherCheck::cannot_open: break;
    }
    return error_number == ENOENT || error_number == ENOTDIR ? "File not found" : "File cannot be read";
}

// Ending first closes any earlier document before the move replaces it. The view then points into
// session itself, so session must stay in place while comparing.
void begin_comparison(Session& session, Document& other) {
    end_comparison(session);
    session.compared.document = std::move(other);
    session.view.comparison.page = &session.compared.page;
    load_other_page(session, session.view.page_start);
}

// The view lets go of the page before compared is reset.
void end_comparison(Session& session) {
    session.view.comparison = {};
    close_document(session.compared.document);
    session.compared = {};
}
