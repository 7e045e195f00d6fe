// A Secret Service on the session bus that answers what libsecret asks before
// a write (the session, the search) and then never answers the write itself
// (the item, or the default collection it creates first), as a desktop whose
// "new keyring" prompt nobody answers. For the test of the app's exit (keyring_exit_test.sh): it runs until
// its bus goes. Its own program; the test binary of this folder leaves it out.
#ifdef TAVUNAI_SILENT_SECRET_SERVICE
#include <gio/gio.h>

#include <cstdio>
#include <string_view>

namespace {

// OnBusAcquired exports the two objects at these paths. The collection path is also what ReadAlias
// and the Collections property hand out, so a client that follows either one ends up at the
// registered collection.
constexpr const char* kServicePath = "/org/freedesktop/secrets";
constexpr const char* kCollectionPath = "/org/freedesktop/secrets/collection/login";

// GDBus checks incoming calls against this description before OnMethodCall sees them, and checks
// replies against the declared out types. The order of the two interfaces matters: OnBusAcquired
// takes them by index, Service as 0 and Collection as 1.
constexpr const char* kIntrospection = R"xml(
<node>
  <interface name="org.freedesktop.Secret.Service">
    <method name="OpenSession">
      <arg name="algorithm" type="s" direction="in"/>
      <arg name="input" type="v" direction="in"/>
      <arg name="output" type="v" direction="out"/>
      <arg name="result" type="o" direction="out"/>
    </method>
    <method name="SearchItems">
      <arg name="attributes" type="a{ss}" direction="in"/>
      <arg name="unlocked" type="ao" direction="out"/>
      <arg name="locked" type="ao" direction="out"/>
    </method>
    <method name="ReadAlias">
      <arg name="name" type="s" direction="in"/>
      <arg name="collection" type="o" direction="out"/>
    </method>
    <method name="CreateCollection">
      <arg name="properties" type="a{sv}" direction="in"/>
      <arg name="alias" type="s" direction="in"/>
      <arg name="collection" type="o" direction="out"/>
      <arg name="prompt" type="o" direction="out"/>
    </method>
    <property name="Collections" type="ao" access="read"/>
  </interface>
  <interface name="org.freedesktop.Secret.Collection">
    <method name="CreateItem">
      <arg name="properties" type="a{sv}" direction="in"/>
      <arg name="secret" type="(oayays)" direction="in"/>
      <arg name="replace" type="b" direction="in"/>
      <arg name="item" type="o" direction="out"/>
      <arg name="prompt" type="o" direction="out"/>
    </method>
    <method name="SearchItems">
      <arg name="attributes" type="a{ss}" direction="in"/>
      <arg name="results" type="ao" direction="out"/>
    </method>
    <property name="Items" type="ao" access="read"/>
    <property name="Label" type="s" access="read"/>
    <property name="Locked" type="b" access="read"/>
  </interface>
</node>)xml";

// Every write is kept here unanswered, for as long as the service runs.
GSList* g_heldWrites = nullptr;

// Every branch but the write replies at once. The signature of each reply has to match the out
// arguments in kIntrospection.
void OnMethodCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant* parameters, GDBusMethodInvocation* invocation, gpointer)
{
    const std::string_view name = method;
    if (name == "OpenSession") {
        const gchar* algorithm = nullptr;
        // "&s" borrows the string from parameters, so it needs no free, and the null pointer skips
        // the variant input.
        g_variant_get(parameters, "(&sv)", &algorithm, nullptr);
        if (std::string_view(algorithm) != "plain") {
            g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.NotSupported", "only plain");
            return;
        }
        // "plain" negotiates no key, so the variant output carries only an empty string next to
        // the session's path.
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(vo)", g_variant_new_string(""), "/org/freedesktop/secrets/session/1"));
    } else if (name == "SearchItems") {
        // Both interfaces declare SearchItems with different results: the service answers two
        // arrays (unlocked and locked), the collection one. A null for "ao" builds an empty array,
        // so a search finds nothing.
        const bool ofService = std::string_view(g_dbus_method_invocation_get_interface_name(invocation)) == "org.freedesktop.Secret.Service";
        if (ofService)
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(aoao)", nullptr, nullptr));
        else
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(ao)", nullptr));
    } else if (name == "ReadAlias") {
        // The alias asked for is not looked at; any name resolves to the one collection.
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", kCollectionPath));
    } else if (name == "CreateItem" || name == "CreateCollection") {
        std::fprintf(stderr, "silent secret service: holding a write\n");
        // Holding the invocation without replying keeps the caller waiting. The reference taken
        // here keeps it alive in the list until main releases it.
        g_heldWrites = g_slist_prepend(g_heldWrites, g_object_ref(invocation));
    } else {
        // Reached only by a method that kIntrospection declares and no branch above handles.
        g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.UnknownMethod", method);
    }
}

GVariant* OnGetProperty(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* property, GError**, gpointer)
{
    const std::string_view name = property;
    if (name == "Collections") {
        // The -1 below tells GLib to count up to the null terminator, so the array must keep it.
        const gchar* paths[] = {kCollectionPath, nullptr};
        return g_variant_new_objv(paths, -1);
    }
    if (name == "Items")
        return g_variant_new_objv(nullptr, 0);
    if (name == "Label")
        return g_variant_new_string("Login");
    if (name == "Locked")
        return g_variant_new_boolean(FALSE);
    return nullptr;
}

// No setter is given, as every declared property is read-only.
const GDBusInterfaceVTable kVTable = {OnMethodCall, OnGetProperty, nullptr, {}};

// The user data of the bus callbacks. It lives on main's stack, which outlasts the loop that
// dispatches them.
struct Service {
    GDBusNodeInfo* info;
    GMainLoop* loop;
};

// GLib calls this before it requests the name, so both objects are in place by the time a client
// can reach them through it, and by the time OnNameAcquired prints its line.
void OnBusAcquired(GDBusConnection* connection, const gchar*, gpointer data)
{
    GDBusNodeInfo* info = static_cast<Service*>(data)->info;
    g_dbus_connection_register_object(connection, kServicePath, info->interfaces[0], &kVTable, nullptr, nullptr, nullptr);
    g_dbus_connection_register_object(connection, kCollectionPath, info->interfaces[1], &kVTable, nullptr, nullptr, nullptr);
}

void OnNameAcquired(GDBusConnection*, const gchar*, gpointer) { std::fprintf(stderr, "silent secret service: ready\n"); }

// A null connection means the bus could not be reached. With a connection, the name was lost or is
// held by another owner; either way the loop ends and main cleans up.
void OnNameLost(GDBusConnection* connection, const gchar*, gpointer data)
{
    if (!connection)
        std::fprintf(stderr, "silent secret service: no session bus\n");
    g_main_loop_quit(static_cast<Service*>(data)->loop);
}

} // namespace

int main()
{
    Service service {g_dbus_node_info_new_for_xml(kIntrospection, nullptr), g_main_loop_new(nullptr, FALSE)};
    const guint owner = g_bus_own_name(
        G_BUS_TYPE_SESSION, "org.freedesktop.secrets", G_BUS_NAME_OWNER_FLAGS_NONE, OnBusAcquired, OnNameAcquired, OnNameLost, &service, nullptr);
    g_main_loop_run(service.loop);
    g_bus_unown_name(owner);
    // The held writes are dropped only after the loop has ended, still without a reply.
    g_slist_free_full(g_heldWrites, g_object_unref);
    g_main_loop_unref(service.loop);
    g_dbus_node_info_unref(service.info);
    return 0;
}

#endif
