"""A virtual screen, a private sound server with a null sink, and the X and /proc probes the
measuring scripts share."""

import array
import collections
import contextlib
import ctypes
import dataclasses
import math
import os
import select
import shutil
import sqlite3
import subprocess
import tempfile
import threading
import time

RATE = 48000
CHANNELS = 2
# A sample at least this loud (-40 dBFS) is audible; quieter ones count as silence.
AUDIBLE = 328
SERVERS = ("pulseaudio", "pipewire")


class Session:
    """Xvfb on `display` and a sound server with one null sink, "null", its default, both private
    and ended on close. The server is PulseAudio, or PipeWire with its PulseAudio service and its
    session manager as Debian's desktop runs them; either way clients reach it through
    PULSE_SERVER."""

    server = "pulseaudio"
    sound_processes = ()

    def __init__(self, display, screen_size="1366x768", server="pulseaudio"):
        self.display = display
        self.server = server
        self.folder = tempfile.mkdtemp(prefix="sorandel-live-")
        runtime = os.path.join(self.folder, "runtime")
        os.makedirs(runtime, mode=0o700)
        self.env = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=runtime,
                        PULSE_SERVER="unix:" + os.path.join(runtime, "pulse", "native"),
                        QT_QPA_PLATFORM="xcb")
        self.processes = []
        try:
            self.xvfb = self._start(["Xvfb", display, "-screen", "0", screen_size + "x24",
                                     "-nolisten", "tcp"])
            self.start_sound_server()
            self._wait_for_screen()
        except BaseException:
            self.close()
            raise

    def _start(self, command, env=None):
        process = subprocess.Popen(command, env=env or self.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        self.processes.append(process)
        return process

    def _server_env(self):
        """The sound server's environment: a home and configuration of its own, and for PipeWire
        a session bus of its own, so that nothing of the machine's user leaks in."""
        home = os.path.join(self.folder, "home")
        env = dict(self.env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_STATE_HOME=os.path.join(home, ".local", "state"))
        os.makedirs(env["XDG_CONFIG_HOME"], exist_ok=True)
        if self.server == "pipewire":
            write_pipewire_config(env["XDG_CONFIG_HOME"])
            env["DBUS_SESSION_BUS_ADDRESS"] = self._session_bus()
        return env

    def _session_bus(self):
        """The address of the sound server's session bus, started the first time; it outlives
        restarts of the server, as a desktop session's bus does."""
        socket = os.path.join(self.folder, "bus")
        if not os.path.exists(socket):
            self._start(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                         f"--address=unix:path={socket}"])
            wait_until(lambda: os.path.exists(socket), 10, "the session bus did not start")
        return f"unix:path={socket}"

    def start_sound_server(self):
        """Starts the sound server and waits until its default sink is there; returns when the
        server first answered (time.monotonic)."""
        env = self._server_env()
        if self.server == "pipewire":
            # In the order a desktop session starts them, each once the daemon is listening;
            # the sink comes with the daemon.
            socket = os.path.join(env["XDG_RUNTIME_DIR"], "pipewire-0")
            self.sound_processes = [self._start(["pipewire"], env=env)]
            wait_until(lambda: os.path.exists(socket), 10, "PipeWire did not start")
            self.sound_processes += [self._start([command], env=env)
                                     for command in ("wireplumber", "pipewire-pulse")]
            answered = self._wait_for_answer()
            # The session manager names the default sink; until then a stream goes nowhere.
            wait_until(lambda: "Default Sink: null\n" in (self.pactl("info") or ""), 10,
                       "the sound server has no default sink")
            return answered
        else:
            # Suspend-on-idle as Debian sets it up: an idle sink lets the server sleep.
            self.sound_processes = [self._start(
                ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                 f"--load=module-null-sink sink_name=null rate={RATE}",
                 "--load=module-native-protocol-unix auth-anonymous=1",
                 "--load=module-suspend-on-idle", "--load=module-always-sink"], env=env)]
            return self._wait_for_answer()

    def _wait_for_answer(self):
        wait_until(lambda: self.pactl("info") is not None, 10, "the sound server did not start")
        return time.monotonic()

    def stop_sound_server(self):
        for process in reversed(self.sound_processes):
            end_process(process)
            self.processes.remove(process)
        self.sound_processes = []

    def add_null_sink(self, name):
        """A second null sink beside "null", which stays the default."""
        self.pactl("load-module", "module-null-sink", f"sink_name={name}", f"rate={RATE}")
        self.pactl("set-default-sink", "null")
        wait_until(lambda: f"{name}.monitor" in (self.pactl("list", "short", "sources") or ""),
                   10, f"no sink {name} came up")

    def pactl(self, *args):
        result = subprocess.run(["pactl", *args], env=self.env, capture_output=True, text=True)
        return result.stdout if result.returncode == 0 else None

    def _wait_for_screen(self):
        deadline = time.monotonic() + 10
        while subprocess.run(["xdpyinfo"], env=self.env, capture_output=True).returncode != 0:
            if time.monotonic() > deadline:
                raise RuntimeError("the virtual screen did not start")
            time.sleep(0.05)

    def close(self):
        for process in reversed(self.processes):
            end_process(process)
        shutil.rmtree(self.folder, ignore_errors=True)


def wait_until(condition, timeout, failure):
    """Polls `condition` until it holds; RuntimeError(`failure`) after `timeout` s."""
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise RuntimeError(failure)
        time.sleep(0.05)


# A null sink at 48 kHz named as PulseAudio's null sink is; the session manager finds no devices
# (there are none to find here, and on a developer's machine they would become the default).
PIPEWIRE_NULL_SINK = f"""context.objects = [
    {{ factory = adapter
      args = {{ factory.name = support.null-audio-sink node.name = "null"
               node.description = "null" media.class = Audio/Sink audio.rate = {RATE}
               audio.position = [ FL FR ] priority.session = 2000 }} }}
]
"""
WIREPLUMBER_NO_DEVICES = """alsa_monitor.enabled = false
v4l2_monitor.enabled = false
libcamera_monitor.enabled = false
"""


def write_pipewire_config(config):
    for folder, name, text in (("pipewire/pipewire.conf.d", "null-sink.conf", PIPEWIRE_NULL_SINK),
                               ("wireplumber/main.lua.d", "51-no-devices.lua",
                                WIREPLUMBER_NO_DEVICES)):
        os.makedirs(os.path.join(config, folder), exist_ok=True)
        with open(os.path.join(config, folder, name), "w") as f:
            f.write(text)


def end_process(process):
    """Asks a process to end, and kills it when it does not within 5 s."""
    if process.poll() is None:
        process.terminate()
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def sine_wav(folder, seconds, hertz):
    """A WAV of a sine at half scale, made once in `folder`; `hertz` may be a sweep "f1-f2"."""
    wav = os.path.join(folder, f"sine-{seconds}-{hertz}.wav")
    if not os.path.exists(wav):
        subprocess.run(["sox", "-n", "-r", "44100", "-c", "1", "-b", "16", wav, "synth",
                        str(seconds), "sine", str(hertz), "vol", "0.5"], check=True)
    return wav


def sine_mp3(folder, seconds, hertz):
    """The same sine as an mp3, as the programs' recordings are."""
    mp3 = sine_wav(folder, seconds, hertz)[:-4] + ".mp3"
    if not os.path.exists(mp3):
        subprocess.run(["lame", "--quiet", "-b", "128", mp3[:-4] + ".wav", mp3], check=True)
    return mp3


def first_lesson_sounds(app, count):
    """The recordings of the first items of the course both programs start on."""
    db = sqlite3.connect(f"file:{os.path.join(app, 'data', 'data.mdb')}?mode=ro", uri=True)
    rows = db.execute("SELECT sound FROM study WHERE id = ?", ("Lesson1基本课文",)).fetchall()
    db.close()
    return [r[0] for r in rows[:count]]


@contextlib.contextmanager
def cpu_load(percent=90, longest_s=120):
    """Every core kept `percent` busy, as on a machine doing other work, until the block ends
    (or `longest_s` passes, should the script die first)."""
    load = subprocess.Popen(["stress-ng", "--cpu", str(os.cpu_count()), "--cpu-load",
                             str(percent), "--timeout", f"{longest_s}s", "--quiet"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        yield
    finally:
        end_process(load)


def program_copy(session, program):
    """A fresh copy of a program's folder (programs write their answers and settings there);
    the bare window is used as it is."""
    if not os.path.isdir(os.path.dirname(program)) or not os.path.exists(
            os.path.join(os.path.dirname(program), "data")):
        return program
    copy = tempfile.mkdtemp(dir=session.folder)
    shutil.copytree(os.path.dirname(program), copy, dirs_exist_ok=True)
    return os.path.join(copy, os.path.basename(program))


# --- X: through Xlib, so that no toolkit of the scripts' own shares the screen's time ---------

class _XMapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong),
                ("window", ctypes.c_ulong), ("override_redirect", ctypes.c_int)]


class _XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("map", _XMapEvent), ("pad", ctypes.c_long * 24)]


class _XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("rest", ctypes.c_char * 256)]


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_char)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int)]


_MAP_NOTIFY = 19
_SUBSTRUCTURE_NOTIFY = 1 << 19
_Z_PIXMAP = 2
_DAMAGE_REPORT_NON_EMPTY = 3


class Screen:
    """A connection to the virtual screen: sees windows appear, reads their pixels, clicks."""

    def __init__(self, display):
        self.x = ctypes.CDLL("libX11.so.6")
        self.xtest = ctypes.CDLL("libXtst.so.6")
        self.damage = ctypes.CDLL("libXdamage.so.1")
        self.damage.XDamageCreate.restype = ctypes.c_ulong
        self.damage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
        self.damage.XDamageSubtract.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                                ctypes.c_ulong]
        self.damage.XDamageDestroy.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XGetImage.restype = ctypes.POINTER(_XImage)
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                     ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        for name in ("XSelectInput", "XPending", "XNextEvent", "XFlush", "XSync",
                     "XConnectionNumber", "XGetWindowAttributes", "XTranslateCoordinates",
                     "XFree", "XSetErrorHandler"):
            getattr(self.x, name).restype = ctypes.c_int
        self.dpy = self.x.XOpenDisplay(display.encode())
        if not self.dpy:
            raise RuntimeError(f"cannot open display {display}")
        # A window that vanishes while it is read is not an error worth ending the run for.
        self._handler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(
            lambda d, e: 0)
        self.x.XSetErrorHandler(self._handler)
        event_base, error_base = ctypes.c_int(), ctypes.c_int()
        if not self.damage.XDamageQueryExtension(ctypes.c_void_p(self.dpy),
                                                 ctypes.byref(event_base),
                                                 ctypes.byref(error_base)):
            raise RuntimeError(f"the X server of {display} has no DAMAGE extension")
        self.damage_notify = event_base.value
        self.root = self.x.XDefaultRootWindow(ctypes.c_void_p(self.dpy))
        self.x.XSelectInput(ctypes.c_void_p(self.dpy), ctypes.c_ulong(self.root),
                            ctypes.c_long(_SUBSTRUCTURE_NOTIFY))
        self.x.XSync(ctypes.c_void_p(self.dpy), 1)

    def _events(self, timeout):
        event = _XEvent()
        while self.x.XPending(ctypes.c_void_p(self.dpy)) > 0:
            self.x.XNextEvent(ctypes.c_void_p(self.dpy), ctypes.byref(event))
            yield event
        fd = self.x.XConnectionNumber(ctypes.c_void_p(self.dpy))
        select.select([fd], [], [], timeout)

    def forget_windows(self):
        """Drops the news of windows mapped so far (of programs that have ended since)."""
        for _ in self._events(0):
            pass

    def wait_for_window(self, timeout=20):
        """The next top-level window mapped on the screen."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for event in self._events(0.005):
                if event.type == _MAP_NOTIFY and event.map.event == self.root:
                    return event.map.window
        raise RuntimeError("no window appeared")

    def geometry(self, window):
        attributes = _XWindowAttributes()
        if not self.x.XGetWindowAttributes(ctypes.c_void_p(self.dpy), ctypes.c_ulong(window),
                                           ctypes.byref(attributes)):
            return None
        x, y, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        self.x.XTranslateCoordinates(ctypes.c_void_p(self.dpy), ctypes.c_ulong(window),
                                     ctypes.c_ulong(self.root), 0, 0, ctypes.byref(x),
                                     ctypes.byref(y), ctypes.byref(child))
        return x.value, y.value, attributes.width, attributes.height

    def pixels(self, window):
        """The window's pixels as bytes, or None when it cannot be read."""
        geometry = self.geometry(window)
        if geometry is None:
            return None
        _, _, width, height = geometry
        image = self.x.XGetImage(ctypes.c_void_p(self.dpy), ctypes.c_ulong(window), 0, 0, width,
                                 height, ctypes.c_ulong(0xFFFFFFFF), _Z_PIXMAP)
        if not image:
            return None
        size = image.contents.bytes_per_line * image.contents.height
        data = ctypes.string_at(image.contents.data, size)
        self.x.XFree(image.contents.data)
        self.x.XFree(image)
        return data

    def painted(self, window):
        """True once the window shows more than one colour."""
        data = self.pixels(window)
        return data is not None and data != data[:4] * (len(data) // 4)

    def wait_for_paint(self, window, timeout=20):
        """The time (time.monotonic) at which the window first showed more than one colour.

        The pixels are read only when the server reports drawing into the window (XDamage):
        reading a large window over and over would hold up the single-threaded server, and with
        it the program being measured, more for a large window than for a small one."""
        damage = self.damage.XDamageCreate(ctypes.c_void_p(self.dpy), ctypes.c_ulong(window),
                                           _DAMAGE_REPORT_NON_EMPTY)
        try:
            self.x.XSync(ctypes.c_void_p(self.dpy), 0)
            # Drawn before the damage object existed: no report will come for that frame.
            if self.painted(window):
                return time.monotonic()
            deadline = time.monotonic() + timeout
            while time.monotonic() < deadline:
                for event in self._events(0.005):
                    if event.type != self.damage_notify:
                        continue
                    drawn = time.monotonic()
                    self.damage.XDamageSubtract(ctypes.c_void_p(self.dpy), damage, 0, 0)
                    if self.painted(window):
                        return drawn
            raise RuntimeError("the window was never painted")
        finally:
            self.damage.XDamageDestroy(ctypes.c_void_p(self.dpy), damage)
            self.x.XFlush(ctypes.c_void_p(self.dpy))

    def close(self):
        self.x.XCloseDisplay(ctypes.c_void_p(self.dpy))

    def click(self, x, y):
        """A left click at a point of the screen; returns when the release was sent."""
        d = ctypes.c_void_p(self.dpy)
        self.xtest.XTestFakeMotionEvent(d, -1, x, y, 0)
        self.xtest.XTestFakeButtonEvent(d, 1, 1, 0)
        self.x.XFlush(d)
        time.sleep(0.03)
        self.xtest.XTestFakeButtonEvent(d, 1, 0, 0)
        self.x.XFlush(d)
        return time.monotonic()


# --- Sound at the sink's monitor --------------------------------------------------------------

class MonitorRecorder:
    """Records a null sink's monitor in 2 ms pieces and knows when each piece came: a sound
    counts as heard when it reaches the monitor, as it would reach a sound card."""

    def __init__(self, session, sink="null", piece_ms=2):
        self.process = subprocess.Popen(
            ["parec", "-d", f"{sink}.monitor", "--format=s16le", f"--channels={CHANNELS}",
             f"--rate={RATE}", f"--latency-msec={piece_ms}", "--raw"],
            env=session.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, bufsize=0)
        self.lock = threading.Lock()
        self.samples = bytearray()
        # (arrival time, frames recorded up to then), one a piece.
        self.arrivals = []
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()
        # A server just started delivers its monitor a moment later: until then nothing is heard.
        deadline = time.monotonic() + 10
        while not self.arrivals or time.monotonic() - self.arrivals[-1][0] > 0.05 + piece_ms / 500:
            if time.monotonic() > deadline:
                raise RuntimeError("the sink's monitor delivers nothing")
            time.sleep(0.01)

    def _read(self):
        fd = self.process.stdout.fileno()
        while True:
            piece = os.read(fd, 4096)
            now = time.monotonic()
            if not piece:
                return
            with self.lock:
                self.samples += piece
                self.arrivals.append((now, len(self.samples) // (2 * CHANNELS)))

    def frames(self):
        with self.lock:
            return len(self.samples) // (2 * CHANNELS)

    def frame_at(self, when):
        """The first frame that reached the recorder after a time."""
        with self.lock:
            return next((upto for t, upto in reversed(self.arrivals) if t <= when), 0)

    def arrival_of(self, frame):
        """When the piece that holds a frame reached the recorder."""
        with self.lock:
            return next((t for t, upto in self.arrivals if upto > frame), None)

    def close(self):
        self.process.terminate()
        self.process.wait()


def levels(recorder, start, end):
    """The loudness of each frame from `start` to `end`: the louder channel's magnitude."""
    with recorder.lock:
        samples = array.array("h", recorder.samples[start * 4:end * 4])
    return [max(abs(samples[i]), abs(samples[i + 1])) for i in range(0, len(samples) - 1, 2)]


def first_audible_after(recorder, frame, timeout):
    """The first audible frame from `frame` on, waiting up to `timeout` s for it; or None."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        time.sleep(0.02)
        found = next((frame + i for i, v in enumerate(levels(recorder, frame, recorder.frames()))
                      if v >= AUDIBLE), None)
        if found is not None:
            return found
    return None


def wait_for_quiet(recorder, quiet_seconds, timeout=30):
    """Until the monitor has been silent for a while (the sink may then be closed); False when
    it was not within `timeout` s."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        time.sleep(0.1)
        end = recorder.frames()
        start = max(0, end - int(quiet_seconds * RATE))
        if end - start == int(quiet_seconds * RATE) and max(levels(recorder, start, end)) < AUDIBLE:
            return True
    return False


# --- tones told apart by their pitch ---------------------------------------------------------

# Silence this long (1 ms) inside a sound is a gap a listener hears as a crackle.
GAP_FRAMES = RATE // 1000
PITCH_WINDOW = RATE // 100
PITCH_TOLERANCE_HZ = 10
# Windows of one tone further apart than this (200 ms) are two plays of it.
PITCH_HOLE_WINDOWS = 20
# Eleven sentences as tones (seconds, Hz): each one longer and higher than the one before.
READ_ALONG_TONES = [(round(0.8 + 0.1 * i, 1), 300 + 60 * i) for i in range(11)]


@dataclasses.dataclass
class HeardTone:
    """One tone as the sink heard it, from its first to its last audible frame."""
    hertz: int
    expected_ms: float
    heard_ms: float
    gaps: int
    lost_ms: float

    def whole(self, tolerance_ms=5):
        """Played from its start to its end: heard for its length, or longer by its gaps when
        the server played late what came late instead of dropping it."""
        return (self.expected_ms - tolerance_ms <= self.heard_ms
                <= self.expected_ms + self.lost_ms + tolerance_ms)


def pitch(samples):
    """The frequency of a tone that fills the window, from its rising zero crossings; None when
    they do not come within a period of both its ends (a tone that starts or ends there)."""
    crossings = [i + a / (a - b) for i, (a, b) in enumerate(zip(samples, samples[1:]))
                 if a < 0 <= b]
    if len(crossings) < 2:
        return None
    period = (crossings[-1] - crossings[0]) / (len(crossings) - 1)
    if crossings[0] > period + 1 or crossings[-1] < len(samples) - period - 2:
        return None
    return RATE / period


def silent_runs(audible, start, end):
    """(first frame, length) of each gap between `start` and `end`."""
    runs, quiet = [], 0
    for i in range(start, end + 1):
        if audible[i]:
            if quiet >= GAP_FRAMES:
                runs.append((i - quiet, quiet))
            quiet = 0
        else:
            quiet += 1
    return runs


def strength(samples, start, hertz):
    """The amplitude of `hertz` in the window of PITCH_WINDOW samples centred on `start`."""
    window = samples[max(0, start - PITCH_WINDOW // 2):start + PITCH_WINDOW // 2]
    turn = 2 * math.pi * hertz / RATE
    real = sum(v * math.cos(turn * n) for n, v in enumerate(window))
    imaginary = sum(v * math.sin(turn * n) for n, v in enumerate(window))
    return 2 * math.hypot(real, imaginary) / PITCH_WINDOW


def tone_edge(samples, hertz, full, around, step):
    """Where a tone begins (step < 0) or ends (step > 0) near frame `around`: where a window
    centred there holds it at half its `full` amplitude. Told by its pitch, so that another
    sound played over its start (a button's click) does not count."""
    frame = around
    while 0 < frame < len(samples) and strength(samples, frame + step, hertz) >= full / 2:
        frame += step
    return frame


def longest_stretch(windows):
    """The longest run of window numbers with no hole wider than PITCH_HOLE_WINDOWS."""
    stretches = [[windows[0]]]
    for w in windows[1:]:
        if w - stretches[-1][-1] > PITCH_HOLE_WINDOWS:
            stretches.append([])
        stretches[-1].append(w)
    return max(stretches, key=len)


def hear_tones(recorder, tones=READ_ALONG_TONES):
    """What a sink heard of each of `tones` (seconds, Hz), each told apart from the others and
    from any other sound by its pitch in 10 ms windows: a HeardTone, or None when not heard."""
    with recorder.lock:
        samples = array.array("h", recorder.samples[:len(recorder.samples) // 4 * 4])
    left = samples[0::2]
    audible = [max(abs(a), abs(b)) >= AUDIBLE for a, b in zip(left, samples[1::2])]
    windows = {}
    for w in range(len(left) // PITCH_WINDOW):
        hertz = pitch(left[w * PITCH_WINDOW:(w + 1) * PITCH_WINDOW])
        tone = next((t for t, (_, f) in enumerate(tones)
                     if hertz is not None and abs(hertz - f) <= PITCH_TOLERANCE_HZ), None)
        if tone is not None:
            windows.setdefault(tone, []).append(w)
    heard = []
    for tone, (seconds, hertz) in enumerate(tones):
        stretch = longest_stretch(windows[tone]) if tone in windows else []
        if len(stretch) < 3:
            heard.append(None)
            continue
        # A window of the tone is mostly the tone, its middle always: from there outwards.
        middles = [w * PITCH_WINDOW + PITCH_WINDOW // 2 for w in (stretch[0], stretch[-1])]
        # Its amplitude where it plays steadily, a gap aside.
        full = max(strength(left, frame, hertz) for frame in range(*middles, PITCH_WINDOW * 10))
        first = tone_edge(left, hertz, full, middles[0], -GAP_FRAMES // 4)
        last = tone_edge(left, hertz, full, middles[1], GAP_FRAMES // 4)
        gaps = silent_runs(audible, first, last)
        heard.append(HeardTone(hertz, seconds * 1000, (last - first + 1) * 1000 / RATE, len(gaps),
                               sum(n for _, n in gaps) * 1000 / RATE))
    return heard


GapCount = collections.namedtuple("GapCount", "gaps lost_ms broken")


def count_gaps(tones):
    """Gaps and milliseconds lost over READ_ALONG_TONES as heard (a HeardTone or None each),
    and the tones not heard whole. A tone's missing start or end is one gap more, a tone not
    heard at all one gap as long as the tone."""
    gaps, lost_ms, broken = 0, 0.0, []
    for tone, (seconds, hertz) in zip(tones, READ_ALONG_TONES):
        if tone is None:
            gaps, lost_ms = gaps + 1, lost_ms + seconds * 1000
            broken.append(f"{hertz} Hz not heard")
            continue
        gaps, lost_ms = gaps + tone.gaps, lost_ms + tone.lost_ms
        if not tone.whole():
            broken.append(f"{hertz} Hz heard for {tone.heard_ms:.0f} of {tone.expected_ms:.0f} ms")
            shortfall = tone.expected_ms - tone.heard_ms
            if shortfall > 0:
                gaps, lost_ms = gaps + 1, lost_ms + shortfall
    return GapCount(gaps, lost_ms, broken)


# --- /proc ------------------------------------------------------------------------------------

def process_running(pid):
    """True while the process exists and has not ended (a zombie has)."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except FileNotFoundError:
        return False


def thread_switches(pid):
    """{(thread id, name): (voluntary, involuntary) context switches} of a process."""
    result = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/comm") as f:
                name = f.read().strip()
            voluntary = involuntary = 0
            with open(f"/proc/{pid}/task/{tid}/status") as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches"):
                        voluntary = int(line.split()[1])
                    elif line.startswith("nonvoluntary_ctxt_switches"):
                        involuntary = int(line.split()[1])
            result[(int(tid), name)] = (voluntary, involuntary)
        except FileNotFoundError:
            continue
    return result


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def resident_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS"):
                return int(line.split()[1]) / 1024
    return 0.0
