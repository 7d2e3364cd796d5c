#!/usr/bin/python3
# A WebKitGTK browser for the tests: each window holds only a web view, of
# exactly the size asked (KINGS_DUNGEON_VIEWPORT, "WIDTHxHEIGHT"), and the
# page's console goes to standard output. With KINGS_DUNGEON_NO_STORAGE set,
# no page has local storage, by WebKit's own setting. WebKitWebDriver starts it with
# --automation and opens its windows; it is no browser for anything else.
import atexit
import os
import shutil
import signal
import sys
import tempfile

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("WebKit2", "4.1")
from gi.repository import GLib, Gtk, WebKit2  # noqa: E402

width, height = (int(n) for n in os.environ.get("KINGS_DUNGEON_VIEWPORT", "1024x768").split("x"))
# A browser of its own for each test session: a fresh folder for its data,
# removed at the end. (An ephemeral context would do, but its pages' console
# never reaches standard output.)
data = tempfile.mkdtemp(prefix="kings-dungeon-webkit-")
atexit.register(shutil.rmtree, data, True)
context = WebKit2.WebContext(
    website_data_manager=WebKit2.WebsiteDataManager(base_data_directory=data, base_cache_directory=data))
context.set_automation_allowed(True)
windows = []


def new_view(related=None):
    settings = WebKit2.Settings()
    settings.set_enable_write_console_messages_to_stdout(True)
    settings.set_allow_file_access_from_file_urls(False)
    settings.set_enable_html5_local_storage("KINGS_DUNGEON_NO_STORAGE" not in os.environ)
    if related is not None:
        view = WebKit2.WebView(related_view=related, settings=settings, is_controlled_by_automation=True)
    else:
        view = WebKit2.WebView(web_context=context, settings=settings, is_controlled_by_automation=True)
    window = Gtk.Window()
    window.set_default_size(width, height)
    window.add(view)
    window.show_all()
    windows.append(window)

    def closed(_view):
        window.destroy()
        windows.remove(window)

    view.connect("close", closed)
    view.connect("create", lambda view, _action: new_view(view))
    return view


def automation_started(_context, session):
    info = WebKit2.ApplicationInfo()
    info.set_name("kings-dungeon-test-shell")
    info.set_version(1, 0, 0)
    session.set_application_info(info)
    session.connect("create-web-view", lambda _session: new_view())


context.connect("automation-started", automation_started)
# WebKitWebDriver ends the shell with SIGTERM: quit, so that the folder goes.
GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, Gtk.main_quit)
if "--automation" not in sys.argv:
    sys.exit("run by WebKitWebDriver, with --automation")
Gtk.main()
