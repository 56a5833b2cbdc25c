#!/usr/bin/env python3
"""Looks at a web page in headless Chromium through its DevTools protocol and
prints what a test asks for, one finding a line.

page_probe.py CHROMIUM PROFILE URL COMMAND [ARGUMENTS]
  axe SCRIPT               the rules the accessibility checker SCRIPT finds
                           broken: "rule-id count" a line, nothing when none
  tree                     the accessibility tree: "role<TAB>name" a node
  sizes WIDTH ZOOM...      for a window WIDTH pixels wide at each zoom (1, 2,
                           4): "ZOOM HEADING ROW", in the window's pixels the
                           size of the first heading's font and the height of
                           the screen's first row
  shot FONT WIDTH PNG      the window WIDTH pixels wide, the screen in FONT,
                           at two pixels a CSS pixel, saved as PNG
"""
import base64
import json
import os
import subprocess
import sys


class Browser:
    def __init__(self, chromium, profile):
        commands_read, self.commands = os.pipe()
        self.replies, replies_write = os.pipe()
        options = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                   "--disable-background-networking", "--disable-component-update", "--disable-sync",
                   "--user-data-dir=" + profile, "--remote-debugging-pipe", "about:blank"]
        if os.geteuid() == 0:
            options.insert(0, "--no-sandbox")
        # The protocol's pipes are the browser's descriptors 3 and 4.
        def descriptors():
            commands, replies = os.dup(commands_read), os.dup(replies_write)
            os.dup2(commands, 3)
            os.dup2(replies, 4)
        self.process = subprocess.Popen([chromium] + options, pass_fds=(), preexec_fn=descriptors,
                                        stdout=subprocess.DEVNULL, stderr=open(profile + ".log", "w"),
                                        close_fds=False)
        os.close(commands_read)
        os.close(replies_write)
        self.next_id = 0
        self.buffer = b""
        self.session = None

    def send(self, method, **params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if self.session and not method.startswith("Target."):
            message["sessionId"] = self.session
        os.write(self.commands, json.dumps(message).encode() + b"\0")
        while True:
            reply = self.read()
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError(method + ": " + json.dumps(reply["error"]))
                return reply["result"]

    def read(self):
        while b"\0" not in self.buffer:
            chunk = os.read(self.replies, 1 << 20)
            if not chunk:
                raise RuntimeError("the browser closed its pipe")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def wait_for(self, event):
        while True:
            message = self.read()
            if message.get("method") == event:
                return message

    def open(self, url, width, height=800, scale=1):
        target = self.send("Target.createTarget", url="about:blank")["targetId"]
        self.session = self.send("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        self.send("Page.enable")
        self.metrics(width, height, scale)
        self.send("Page.navigate", url=url)
        self.wait_for("Page.loadEventFired")

    def metrics(self, width, height, scale):
        self.send("Emulation.setDeviceMetricsOverride", width=int(width), height=int(height),
                  deviceScaleFactor=scale, mobile=False)

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(json.dumps(result["exceptionDetails"]))
        return result["result"].get("value")

    def close(self):
        try:
            self.session = None
            self.send("Browser.close")
        except RuntimeError:
            pass
        self.process.wait(timeout=30)


def axe(browser, url, script):
    browser.open(url, 1280)
    browser.evaluate(open(script).read())
    found = browser.evaluate("axe.run(document).then(r => r.violations.map(v => [v.id, v.nodes.length]))")
    for rule, count in found:
        print(rule, count)


def tree(browser, url):
    browser.open(url, 1280)
    browser.send("Accessibility.enable")
    for node in browser.send("Accessibility.getFullAXTree")["nodes"]:
        if node.get("ignored"):
            continue
        role = node.get("role", {}).get("value", "")
        name = node.get("name", {}).get("value", "")
        print(f"{role}\t{name}".replace("\n", " "))


def sizes(browser, url, width, zooms):
    browser.open(url, width)
    for zoom in zooms:
        # A browser's zoom: fewer CSS pixels across the window, each drawn larger.
        browser.metrics(width / zoom, 800 / zoom, zoom)
        heading, row = browser.evaluate(
            "[parseFloat(getComputedStyle(document.querySelector('h1')).fontSize), "
            "document.querySelector('pre .r').getBoundingClientRect().height]")
        print(zoom, heading * zoom, row * zoom)


def shot(browser, url, font, width, png):
    browser.open(url, width, 1000, 2)
    browser.evaluate("document.head.insertAdjacentHTML('beforeend', "
                     "'<style>pre { font-family: \"%s\" !important; }</style>'); "
                     "document.fonts.ready.then(() => true)" % font)
    installed = subprocess.run(["fc-list", ":family=" + font], capture_output=True, text=True).stdout
    if not installed.strip():
        print("the font", font, "is not installed", file=sys.stderr)
        sys.exit(77)
    box = browser.evaluate("(r => [r.x, r.y, r.width, r.height])(document.querySelector('pre').getBoundingClientRect())")
    clip = {"x": box[0], "y": box[1], "width": box[2], "height": box[3], "scale": 1}
    data = browser.send("Page.captureScreenshot", format="png", clip=clip)["data"]
    with open(png, "wb") as out:
        out.write(base64.b64decode(data))


def main():
    chromium, profile, url, command, *arguments = sys.argv[1:]
    browser = Browser(chromium, profile)
    try:
        if command == "axe":
            axe(browser, url, arguments[0])
        elif command == "tree":
            tree(browser, url)
        elif command == "sizes":
            sizes(browser, url, int(arguments[0]), [float(z) for z in arguments[1:]])
        elif command == "shot":
            shot(browser, url, arguments[0], int(arguments[1]), arguments[2])
        else:
            raise RuntimeError("no command " + command)
    finally:
        browser.close()


main()
