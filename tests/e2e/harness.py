"""A Wine desktop of its own for one end-to-end test.

Each Desktop has its own Xvfb screen, its own Wine prefix (copied from a
template made once per build), a Wine virtual desktop (stable focus, title
bars and a notification area), Chinese fonts standing in for the Windows ones,
and a logging program of ours registered as the http handler, so a test sees
exactly the address the program handed to the shell and no browser ever opens.
"""
import bisect
import contextlib
import fcntl
import functools
import os
import re
import shutil
import subprocess
import sys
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
        self.failures = 0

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
            except AssertionError as error:
                self.keep_evidence("the start stalled", error)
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

    def wait_settings(self, expected, timeout=5):
        """The settings file's bytes once they are `expected`, or as they are
        after the timeout: 置顶 moves the window first and writes the file after."""
        deadline = time.time() + timeout
        while self.settings_bytes() != expected and time.time() < deadline:
            time.sleep(0.1)
        return self.settings_bytes()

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

    def control_rect(self, *probe_args, timeout=5):
        """A shown control's rectangle on the screen. A page shown for the
        first time builds its controls just after the click on its tab, so a
        control not there yet is asked for again until the timeout."""
        deadline = time.time() + timeout
        while True:
            found = self.probe(*probe_args, check=time.time() > deadline).split()
            if found:
                return tuple(map(int, found))
            time.sleep(0.1)

    def click_control(self, caption, button=1, title=PROGRAM_TITLE):
        x, y, w, h = self.control_rect("rect", title, caption)
        self.click_at(x + w // 2, y + h // 2, button)

    def click_class(self, cls, index=0, button=1, title=PROGRAM_TITLE):
        x, y, w, h = self.control_rect("rect-class", title, cls, index)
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

    # -- evidence of a failure ---------------------------------------------------
    def keep_evidence(self, what, error):
        """Prints, for the CI log, what failed and why, with what the program was
        doing: every thread's stack, the window list and a screenshot. Called
        while the program is still up, before the desktop is stopped. Once per
        error: the outer handlers see it marked."""
        if getattr(error, "evidence_kept", False):
            return
        with contextlib.suppress(AttributeError, TypeError):
            error.evidence_kept = True
        self.failures += 1
        name = f"failure-{self.failures}"
        message = (str(error).strip().splitlines() or [""])[0]
        lines = [f"==== end-to-end failure: {what}", f"     {type(error).__name__}: {message}"]
        try:
            lines.append(f"---- screenshot: {self.screenshot(name)}")
        except Exception as e:   # a dead X server must not hide the rest
            lines.append(f"---- screenshot: none ({e})")
        try:
            windows = self.probe("windows", check=False, timeout=30)
        except Exception as e:
            windows = f"(no window list: {e})\n"
        settings = self.app_dir / "Setup.ini"
        lines.append(f"---- Setup.ini: {settings.read_bytes()[:300]!r}" if settings.exists()
                     else "---- Setup.ini: none")
        lines.append("---- windows:")
        lines.append(windows.rstrip())
        lines.append("---- threads:")
        lines.append(self.backtraces().rstrip())
        lines.append(f"==== end of the evidence of: {what}")
        text = "\n".join(lines) + "\n"
        (self.root / f"{name}.txt").write_text(text, encoding="utf-8")
        print(text, file=sys.stderr, flush=True)

    def backtraces(self):
        """The stack of every thread of sorvane.exe, and of explorer.exe, whose
        notification area the start waits for, from winedbg."""
        def winedbg(commands):
            return subprocess.run(["winedbg"], input="\n".join(commands + ["quit"]) + "\n",
                                  env=self.env(), timeout=90, text=True, errors="replace",
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT).stdout
        try:
            processes = winedbg(["info process"])
            pids = {}
            for line in processes.splitlines():
                m = re.match(r"\s*=?\s*([0-9a-f]{8})\s+\d+\s+(?:\\_ )?'(.+)'", line)
                if m and m.group(2) in ("sorvane.exe", "explorer.exe"):
                    pids[int(m.group(1), 16)] = m.group(2)
            if not any(name == "sorvane.exe" for name in pids.values()):
                return "sorvane.exe is not running\n" + processes
            target = next(pid for pid, name in pids.items() if name == "sorvane.exe")
            out = winedbg([f"attach 0x{target:x}", "bt all", "detach"])
        except subprocess.TimeoutExpired:
            return "winedbg did not answer within 90 s"
        except Exception as e:
            return f"no backtrace: {e}"
        # The shipped program is stripped; the build keeps a copy with symbols.
        unstripped = BUILD / "tests-bin" / "sorvane-symbols.exe"
        symbols = program_symbols(unstripped if unstripped.exists() else self.app_dir / "sorvane.exe")
        # "bt all" walks every process; keep the two that matter.
        kept = []
        for section in out.split("Backtracing for thread ")[1:]:
            m = re.match(r"([0-9a-f]+) in process ([0-9a-f]+)", section)
            if not m or int(m.group(2), 16) not in pids:
                continue
            ours = " (winedbg's own, to stop the process)" if "DbgUiRemoteBreakin" in section else ""
            kept.append(f"thread {m.group(1)} of {pids[int(m.group(2), 16)]}{ours}:")
            for line in section.splitlines():
                frame = re.match(r"\s*(=>)?\s*\d+ 0x[0-9a-f]+ ", line)
                if frame:
                    kept.append("  " + symbols(compact_frame(line.strip())))
                elif "Unknown thread" in line:
                    kept.append("  " + line.strip())
        return "\n".join(kept) if kept else "winedbg printed no stack:\n" + out[-4000:]


def compact_frame(line):
    """A winedbg frame without its arguments: "#3 user32!GetMessageW+0x9
    (user32/message.c:797)", or "#5 sorvane+0xad8c" where Wine knows no name."""
    m = re.match(r"(?:=>)?\s*(\d+) 0x[0-9a-f]+ (.*)", line)
    if not m:
        return line
    number, rest = m.groups()
    module = re.findall(r" in (\S+) \(", rest)
    if rest.startswith("in "):
        offset = re.match(r"in (\S+) \((\+0x[0-9a-f]+)\)", rest)
        return f"#{number} {offset.group(1)}{offset.group(2)}" if offset else line
    function = re.match(r"[^(\s]+", rest).group(0)
    source = re.search(r"\[[^\]]*?\\((?:dlls|programs|include)\\[^\]]+)\]", rest)
    where = f" ({source.group(1).replace(chr(92), '/')})" if source else ""
    return f"#{number} {module[-1] if module else '?'}!{function}{where}"


def program_symbols(exe):
    """A function that names the program's frames in a winedbg line: Wine
    reads no symbols from a MinGW build, the cross toolchain's nm does."""
    try:
        image_base = 0x140000000
        header = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", str(exe)],
                                stdout=subprocess.PIPE, text=True, timeout=30).stdout
        m = re.search(r"ImageBase\s+([0-9a-fA-F]+)", header)
        if m:
            image_base = int(m.group(1), 16)
        table = subprocess.run(["x86_64-w64-mingw32-nm", "-C", "-n", "--defined-only", str(exe)],
                               stdout=subprocess.PIPE, text=True, timeout=30).stdout
        entries = []
        for line in table.splitlines():
            parts = line.split(" ", 2)
            if len(parts) == 3 and parts[1] in "tT":
                entries.append((int(parts[0], 16), parts[2]))
    except (OSError, subprocess.SubprocessError):
        return lambda line: line
    addresses = [a for a, _ in entries]

    def name(line):
        m = re.search(r" sorvane\+0x([0-9a-f]+)$", line)
        if not m:
            return line
        address = image_base + int(m.group(1), 16)
        i = bisect.bisect_right(addresses, address) - 1
        if i < 0:
            return line
        return f"{line}  = {entries[i][1]}+0x{address - entries[i][0]:x}"
    return name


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
    """A test with a fresh Desktop, stopped whatever happens. A failure leaves
    its evidence in the log while the program is still up (keep_evidence)."""

    def __init_subclass__(cls, **kwargs):
        super().__init_subclass__(**kwargs)
        for name, method in list(vars(cls).items()):
            if name.startswith("test") and callable(method):
                setattr(cls, name, _keeping_evidence(method))

    def setUp(self):
        self.desktop = Desktop(f"{type(self).__name__}.{self._testMethodName}").start()
        self.addCleanup(self.desktop.stop)

    def keep_evidence(self, error, what=None):
        if getattr(self, "desktop", None) and self.desktop.display:
            self.desktop.keep_evidence(what or f"{self.id()} failed", error)

    @contextlib.contextmanager
    def subTest(self, *msg, **params):
        # A failed case ends inside subTest, which records it and goes on:
        # its evidence has to be taken here.
        with super().subTest(*msg, **params):
            try:
                yield
            except unittest.SkipTest:
                raise
            except Exception as error:
                label = " ".join([*map(str, msg), *(f"{k}={v!r}" for k, v in params.items())])
                self.keep_evidence(error, f"{self.id()} [{label}] failed")
                raise


def _keeping_evidence(method):
    @functools.wraps(method)
    def run(self, *args, **kwargs):
        try:
            return method(self, *args, **kwargs)
        except unittest.SkipTest:
            raise
        except Exception as error:
            self.keep_evidence(error)
            raise
    return run
