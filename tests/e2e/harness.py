"""A Wine desktop of its own for one end-to-end test.

Each Desktop has its own Xvfb screen, its own Wine prefix (copied from a
template made once per build), a Wine virtual desktop (stable focus, title
bars and a notification area), Chinese fonts standing in for the Windows ones,
and a logging program of ours registered as the http handler, so a test sees
exactly the address the program handed to the shell and no browser ever opens.
"""
import fcntl
import os
import shutil
import subprocess
import time
import unittest
from pathlib import Path

BUILD = Path(os.environ.get("SORVANE_BUILD", Path(__file__).resolve().parents[2] / "build" / "win64"))
TESTS_BIN = BUILD / "tests-bin"
WORK = BUILD / "e2e"
TEMPLATE = WORK / "template-prefix"
PROGRAM_TITLE = "Sorvane"
# The program lives in a folder whose path holds a blank and Chinese, as many
# users' do ("Program Files", a Chinese user name).
APP_DIR_NAME = "Program Files/搜索 工具"

# The virtual desktop gives stable focus, title bars and a notification area;
# the font replacements come from the file every prefix of ours gets.
REGISTRY = (Path(__file__).resolve().parents[2] / "scripts" / "wine-fonts.reg").read_text() + r"""
[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"Default"="1024x768"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\Control Panel\Desktop]
"ForegroundLockTimeout"=dword:00000000
"""


def wine_env(prefix, display=None, extra=None):
    env = dict(os.environ)
    env.update(WINEPREFIX=str(prefix), WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
    if display:
        env["DISPLAY"] = display
    if extra:
        env.update(extra)
    return env


def windows_path(path):
    """The Z: drive path Wine gives a Unix path."""
    return "Z:" + str(path).replace("/", "\\")


def make_template():
    """One initialised prefix per build; tests copy it (a copy takes a second,
    a new prefix ten)."""
    WORK.mkdir(parents=True, exist_ok=True)
    with open(WORK / "template.lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if (TEMPLATE / "ready").exists():
            return
        shutil.rmtree(TEMPLATE, ignore_errors=True)
        env = wine_env(TEMPLATE)
        env.pop("DISPLAY", None)
        subprocess.run(["wineboot", "-i"], env=env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        reg = WORK / "template.reg"
        reg.write_text(REGISTRY, encoding="utf-16")
        subprocess.run(["wine", "regedit", "/S", windows_path(reg)], env=env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=env)
        (TEMPLATE / "ready").touch()


class Desktop:
    def __init__(self, name):
        self.name = name
        self.root = WORK / name
        self.prefix = self.root / "prefix"
        self.app_dir = self.root / APP_DIR_NAME
        self.browser_log = self.root / "browser.log"
        self.skin_log = self.root / "skin.log"
        self.display = None
        self.xvfb = None
        self.processes = []

    # -- life cycle -------------------------------------------------------
    def start(self):
        make_template()
        shutil.rmtree(self.root, ignore_errors=True)
        self.root.mkdir(parents=True)
        shutil.copytree(TEMPLATE, self.prefix, symlinks=True)
        self.app_dir.mkdir(parents=True)
        shutil.copy(BUILD / "sorvane.exe", self.app_dir / "sorvane.exe")
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            self.display = ":" + pipe.readline().strip()
        logger = windows_path(TESTS_BIN / "http_logger.exe")
        self.set_registry(r"HKLM\Software\Classes\http\shell\open\command", "",
                          f'"{logger}" "%1"')
        return self

    def stop(self):
        for process in self.processes:
            if process.poll() is None:
                process.kill()
            process.wait()
        subprocess.run(["wineserver", "-k"], env=self.env(), stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=self.env(), stderr=subprocess.DEVNULL)
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()
        # The prefix is large; what a reader needs (logs, screenshots) stays.
        shutil.rmtree(self.prefix, ignore_errors=True)

    def env(self, extra=None):
        return wine_env(self.prefix, self.display,
                        dict(SORVANE_BROWSER_LOG=str(self.browser_log),
                             SORVANE_SKIN_LOG=str(self.skin_log), **(extra or {})))

    # -- Wine ---------------------------------------------------------------
    def wine(self, *args, check=True, timeout=60):
        result = subprocess.run(["wine", *map(str, args)], env=self.env(), timeout=timeout,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        if check and result.returncode != 0:
            raise AssertionError(f"wine {args} exited {result.returncode}: {result.stdout!r}")
        return result.stdout.decode("utf-8", "replace")

    def probe(self, *args, check=True, timeout=60):
        result = subprocess.run(["wine", str(TESTS_BIN / "probe.exe"), *map(str, args)],
                                env=self.env(), timeout=timeout,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        if check and result.returncode != 0:
            raise AssertionError(f"probe {args} exited {result.returncode}")
        return result.stdout.decode("utf-8", "replace").replace("\r\n", "\n")

    def set_registry(self, key, name, value):
        args = ["reg", "add", key, "/f", "/d", value]
        args[4:4] = ["/ve"] if name == "" else ["/v", name]
        self.wine(*args)

    def registry_value(self, key, name):
        """The value's text, or None when it is not there."""
        out = self.wine("reg", "query", key, "/v", name, check=False)
        for line in out.splitlines():
            parts = line.strip().split(None, 2)
            if len(parts) >= 2 and parts[0] == name and parts[1].startswith("REG_"):
                return parts[2] if len(parts) == 3 else ""
        return None

    # -- the program ---------------------------------------------------------
    def start_program(self, wait=True):
        process = subprocess.Popen(["wine", str(self.app_dir / "sorvane.exe")], env=self.env(),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(process)
        if wait:
            # Shown, and the start-up worker has added the notification icon;
            # its check marks and always-on-top come right after.
            try:
                self.probe("started", PROGRAM_TITLE, 30000)
            except AssertionError:
                # Leave what the screen and the window list showed for the reader.
                self.screenshot("start-stalled")
                (self.root / "start-stalled.txt").write_text(self.probe("windows", check=False))
                raise
            time.sleep(0.3)
            # Wine drops the first key it gets if that key is a character the
            # keyboard lacks (xdotool maps it for the moment): a Shift first.
            self.key("shift")
        return process

    def state(self, title=PROGRAM_TITLE):
        out = self.probe("state", title).split()
        return {k: int(v) for k, v in (item.split("=") for item in out)}

    def wait_state(self, key, value, title=PROGRAM_TITLE, timeout=10):
        deadline = time.time() + timeout
        while True:
            state = self.state(title)
            if state.get(key) == value or time.time() > deadline:
                return state
            time.sleep(0.2)

    def settings_bytes(self):
        path = self.app_dir / "Setup.ini"
        return path.read_bytes() if path.exists() else None

    def write_settings(self, data: bytes):
        (self.app_dir / "Setup.ini").write_bytes(data)

    def no_more_addresses(self, expected, wait=2):
        """True when, after a while, exactly the expected addresses were handed over."""
        return self.addresses(len(expected) + 1, timeout=wait) == list(expected)

    def addresses(self, count=None, timeout=10):
        """The addresses handed to the browser so far; waits for `count` of them."""
        deadline = time.time() + timeout
        while True:
            lines = []
            if self.browser_log.exists():
                lines = [line for line in self.browser_log.read_text(encoding="utf-8").splitlines() if line]
            if count is None or len(lines) >= count or time.time() > deadline:
                return [command_line_address(line) for line in lines]
            time.sleep(0.1)

    # -- input ----------------------------------------------------------------
    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env={**os.environ, "DISPLAY": self.display},
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def desktop_origin(self):
        out = subprocess.run(["xdotool", "search", "--name", "Wine desktop", "getwindowgeometry"],
                             env={**os.environ, "DISPLAY": self.display},
                             stdout=subprocess.PIPE, text=True).stdout
        for line in out.splitlines():
            if "Position:" in line:
                x, y = line.split("Position:")[1].split()[0].split(",")
                return int(x), int(y)
        return 0, 0

    def click_at(self, x, y, button=1):
        ox, oy = self.desktop_origin()
        self.xdotool("mousemove", ox + x, oy + y)
        time.sleep(0.1)
        self.xdotool("click", button)
        time.sleep(0.3)

    def click_control(self, caption, button=1, title=PROGRAM_TITLE):
        x, y, w, h = map(int, self.probe("rect", title, caption).split())
        self.click_at(x + w // 2, y + h // 2, button)

    def click_class(self, cls, index=0, button=1, title=PROGRAM_TITLE):
        x, y, w, h = map(int, self.probe("rect-class", title, cls, index).split())
        self.click_at(x + w // 2, y + h // 2, button)

    def click_tab(self, page, button=1, title=PROGRAM_TITLE):
        x, y, w, h = map(int, self.probe("tab-rect", title, page).split())
        self.click_at(x + w // 2, y + h // 2, button)

    def key(self, *keys):
        for k in keys:
            self.xdotool("key", "--delay", "60", k)
            time.sleep(0.15)

    def type(self, text):
        self.xdotool("type", "--delay", "60", text)
        time.sleep(0.3)

    def screenshot(self, name):
        path = self.root / f"{name}.png"
        subprocess.run(["import", "-display", self.display, "-window", "root", str(path)], check=True)
        return path


def command_line_address(line):
    """The address from a logged command line: the logger's own path, then the
    address as the shell passed it (quoted)."""
    line = line.strip()
    if line.startswith('"'):
        line = line[line.index('"', 1) + 1:].strip()
    else:
        line = line.split(" ", 1)[1] if " " in line else ""
    if len(line) >= 2 and line[0] == '"' and line[-1] == '"':
        line = line[1:-1]
    return line


class DesktopTest(unittest.TestCase):
    """A test with a fresh Desktop, stopped whatever happens."""

    def setUp(self):
        self.desktop = Desktop(f"{type(self).__name__}.{self._testMethodName}").start()
        self.addCleanup(self.desktop.stop)
