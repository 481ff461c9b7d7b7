#include "app/tendalux.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>

#include <wx/cmndata.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/msgout.h>

#include "app/LoginFrm.h"
#include "window_services/MyAsyncCallbackEvent.h"
#include "app/app_startup.h"
#include "window_services/build_info.h"
#include "window_services/character_locale.h"
#include "window_services/frm_mngr.h"
#include "window_services/print_settings.h"
#include "window_services/icon_files.h"
#include "window_services/idle_map_warmup.h"
#include "widgets/error_box.h"
#include "widgets/inventory_labels.h"
#include "entities/app_object_macros.h"
#include "foundation/config/properties.h"
#include "foundation/records/connection_params.h"
#include "foundation/settings/bizcfg.h"
#include "foundation/text/paths.h"
#include "operations/maintenance/contr_maintenance_templates.h"

// -v and -i are plain switches: as help options they would print the usage
// text on every run that uses them and hide every argument after them (so
// "-i -c other.cfg" would read inv.cfg).
const wxCmdLineEntryDesc gCmdLineDesc[] = {
    {wxCMD_LINE_SWITCH, "v", "version", "show version message", wxCMD_LINE_VAL_NONE, 0},
    {wxCMD_LINE_SWITCH, "i", "icon", "use alternate icon", wxCMD_LINE_VAL_NONE, 0},
    {wxCMD_LINE_OPTION, "g", "get-template", "get sale template from database",
     wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL},
    {wxCMD_LINE_OPTION, "c", "cfg-file", "load an alternate configuration file",
     wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL},
    {wxCMD_LINE_OPTION, "p", "put-printer-template", "put sale printer template file on database",
     wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL},
    {wxCMD_LINE_OPTION, "pc", "put-customer-payment-template",
     "put customer payment printer template file on database", wxCMD_LINE_VAL_STRING,
     wxCMD_LINE_PARAM_OPTIONAL},
    {wxCMD_LINE_SWITCH, "h", "help", "show this help message and end", wxCMD_LINE_VAL_NONE,
     wxCMD_LINE_OPTION_HELP},
    {wxCMD_LINE_NONE, nullptr, nullptr, nullptr, wxCMD_LINE_VAL_NONE, 0},
};

namespace {

// Set by a start-up that ends the program; see tendalux_exit_status.
int g_exit_status = 1;

void print_version(objects_t registry) {
    const char *schema = bizcfg_get_value(objects_get<&bizcfg_free>(registry), "schema-version");
    std::printf("%s\n%s\n%s\n", schema ? schema : "unknown", g_GIT_SHA1, g_GIT_DATE);
}

// A job's failure is said on the standard error, never in a box: the record
// is cleared once said.
int job_failed(objects_t registry, const char *what, const char *file_name) {
    inv_error_bean_t bean = objects_get_error_bean(registry);
    const char *why = inv_error_bean_get_description(bean);
    std::fprintf(stderr, "tendalux: %s %s%s%s\n", what, file_name, why ? ": " : "", why ? why : "");
    inv_error_bean_clear(bean);
    return 1;
}

// -p and -pc: stores the file as the template `resource`. 0 when stored.
int put_template(objects_t registry, conn_t conn, const char *resource, const char *file_name,
                 const char *loaded_line) {
    if (!tendalux_check_file_exist_helper(file_name)) {
        std::printf("template not on filesystem %s\n", file_name);
        return 1;
    }
    // A folder or a device opens like a file but holds no template.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file_name, error)) {
        std::fprintf(stderr, "tendalux: Err: %s is not a file; nothing stored\n", file_name);
        return 1;
    }
    if (!contr_maintenance_save_printer_template_file_to_database(conn, resource, file_name, "1"))
        return job_failed(registry, "could not store the template", file_name);
    std::printf(loaded_line, file_name);
    return 0;
}

// What the command-line parser would show, kept.
class CapturedOutput : public wxMessageOutput {
  public:
    wxString text;

  protected:
    void Output(const wxString &message) override { text += message; }
};

bool asks_for_a_job(const wxCmdLineParser &parser) {
    return parser.Found("v") || parser.Found("p") || parser.Found("pc") || parser.Found("g");
}

// -g: appends the sale template to the file. 0 when written.
int get_template(objects_t registry, conn_t conn, const char *file_name) {
    if (!contr_maintenance_get_printer_template_file_from_database(conn, file_name, "1"))
        return job_failed(registry, "could not write the sale template to", file_name);
    std::printf("saved template to file %s\n", file_name);
    return 0;
}

// A one-shot job on a registry of its own, as the windows' start-up would
// make it. Whatever happens inside, the job ends with a status: an error that
// escapes it is said on the standard error (a write it began rolls back with
// its transaction).
int run_job(const wxCmdLineParser &parser) {
    app_context_s context;
    if (!tendalux_prepare_registry(context)) {
        std::fputs("tendalux: could not create the registry of shared objects\n", stderr);
        return 1;
    }
    int status = 1;
    try {
        eval_cli_parser(context.app_objects, parser, &status);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "tendalux: Err: the job stopped: %s\n", error.what());
        status = 1;
    } catch (...) {
        std::fputs("tendalux: Err: the job stopped on an unknown error\n", stderr);
        status = 1;
    }
    tendalux_release_registry(context);
    return status;
}

} // namespace

TendaluxApp &wxGetApp() {
    return *static_cast<TendaluxApp *>(wxApp::GetInstance());
}

void tendalux_add_image_handlers() {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_ICO)) wxImage::AddHandler(new wxICOHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_GIF)) wxImage::AddHandler(new wxGIFHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
}

int tendalux_exit_status() {
    return g_exit_status;
}

bool eval_cli_parser(objects_t registry, const wxCmdLineParser &parser, int *exit_status) {
    int status = 1;
    wxString value;
    const wxString file_name = parser.Found("c", &value) && !value.empty()
                                   ? value
                                   : wxString(TENDALUX_DEFAULT_CONFIG_FILE);
    tendalux_read_configuration_file_and_load_database_support(registry, file_name.fn_str());

    conn_t conn = objects_get<&connection_params_free>(registry);
    bool open_windows = false;
    if (conn) {
        if (parser.Found("v")) {
            print_version(registry);
            status = 0;
        } else if (parser.Found("p", &value)) {
            status = put_template(registry, conn, TEMPLATE_NAME_PRINTER_TICKET, value.fn_str(),
                                  "loaded sale template %s\n");
        } else if (parser.Found("pc", &value)) {
            status = put_template(registry, conn, TEMPLATE_NAME_CUSTOMER_PAID_TICKET,
                                  value.fn_str(), "loaded customer payment template %s\n");
        } else if (parser.Found("g", &value)) {
            status = get_template(registry, conn, value.fn_str());
        } else {
            open_windows = true;
        }
    }

    if (properties_set_t props = objects_get<&properties_list_free>(registry))
        properties_list_set(props, "app-icon-name",
                            parser.Found("i") ? ICON_APP_ALTERNATE : ICON_APP);
    if (exit_status) *exit_status = open_windows ? 0 : status;
    return open_windows;
}

bool tendalux_run_without_windows(int argc, char **argv, int *exit_status) {
    // Parsed quietly: a mistake on the command line is told by what runs next,
    // here before a job, by the application's own parse before the windows.
    CapturedOutput complaints;
    wxMessageOutput *previous = wxMessageOutput::Set(&complaints);
    wxCmdLineParser parser(gCmdLineDesc, argc, argv);
    const int parsed = parser.Parse(false);
    wxMessageOutput::Set(previous);

    if (parsed == -1) { // --help
        std::fputs(parser.GetUsageString().utf8_str(), stdout);
        *exit_status = 0;
        return true;
    }
    if (!asks_for_a_job(parser)) return false;
    if (!complaints.text.empty())
        std::fputs((parser.GetUsageString() + complaints.text).utf8_str(), stderr);
    *exit_status = run_job(parser);
    return true;
}

bool TendaluxApp::Initialize(int &argc, wxChar **argv) {
    g_exit_status = 1;
    bool started = false;
    {
        // The toolkit would tell its failure in a window, which it cannot open.
        wxLogNull quiet;
        started = wxApp::Initialize(argc, argv);
    }
    if (started) use_utf8_characters_and_c_numbers();
    if (!started) {
        const char *display = std::getenv("DISPLAY");
        std::fprintf(stderr,
                     "tendalux: cannot open the display %s%s%s: the windows need one (the jobs "
                     "-v, -p, -pc and -g do not)\n",
                     display ? "\"" : "(DISPLAY is not set)", display ? display : "",
                     display ? "\"" : "");
    }
    return started;
}

bool TendaluxApp::OnInit() {
    g_exit_status = 1;
    m_context.mode = ea_KIOSK;
    wxCmdLineParser parser(gCmdLineDesc, argc, argv);
    parser.Parse(true); // on a mistake the usage text is shown and start-up goes on
    tendalux_add_image_handlers();
    if (!PrepareRegistry()) {
        std::fputs("tendalux: could not create the registry of shared objects\n", stderr);
        return false;
    }

    int status = 1;
    if (!eval_cli_parser(m_context.app_objects, parser, &status)) {
        OnShowError();
        if (status != 0) std::fputs("problem on eval_cli_parser!\n", stderr);
        g_exit_status = status;
        OnExit(); // the toolkit does not run it after a failed OnInit
        return false;
    }

    AfterInit();
    conn_t conn = objects_get<&connection_params_free>(m_context.app_objects);
    m_context.app_db_dialect = connection_params_get_database_dialect(conn);
    idle_map_warmup_start(conn);

    auto *login = new LoginFrm(nullptr, wxID_ANY, wxString::FromUTF8(LABEL_APP_NAME),
                               wxPoint(50, 50), wxSize(450, 340), wxCAPTION | wxCLOSE_BOX);
    SetTopWindow(login);
    login->Bind(MyAsyncCallbackEventType, &LoginFrm::OnMyCustomEventExecuteAsyncProcedure, login);
    login->Show();
    g_exit_status = 0;
    return true;
}

void TendaluxApp::AfterInit() {
    properties_set_t props = objects_get<&properties_list_free>(m_context.app_objects);
    m_context.mode =
        tendalux_mode_from_outlet_type(properties_list_get(props, "retail_outlet_type"));
}

void TendaluxApp::OnShowError() {
    inv_error_bean_t bean = objects_get_error_bean(m_context.app_objects);
    if (inv_error_bean_get_number(bean) == errNone) return;
    const std::string text =
        inv_error_bean_get_description(bean) ? inv_error_bean_get_description(bean) : "";
    inv_error_bean_clear(bean);
    if (!text.empty()) show_error_box(nullptr, text.c_str());
}

int TendaluxApp::OnExit() {
    // Nothing may read the connection's maps once it is closed.
    idle_map_warmup_stop();
    // Frames still stacked close first, while what their close handlers use is
    // still registered.
    frm_mngr_flush();
    // The credentials go next, while the connection is still open: freeing
    // them writes the logout time of the login.
    if (m_context.app_objects)
        credentials_free(
            static_cast<credentials_t>(objects_remove(m_context.app_objects, &credentials_free)));
    ReleaseRegistry();
    release_print_settings();
    wxApp::OnExit();
    return 0;
}

bool TendaluxApp::PrepareRegistry() {
    return tendalux_prepare_registry(m_context);
}

void TendaluxApp::ReleaseRegistry() {
    tendalux_release_registry(m_context);
}
