#!/usr/bin/env python3
# Runs the shared GUI scenarios in headless Chromium: serves their page
# (scenarios.html and the test program), gives each key, pointer move, file
# pick and download the page's user asks for (WebUser.js) as the browser's
# own input, prints the tests' output and exits with their status.
# Usage: scenario_driver.py FOLDER [TEST-PROGRAM-ARGUMENT...]
import base64
import os
import sys
import tempfile
import time
import urllib.parse

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from browser import serve, start_browser

KEYS = {"Tab": Keys.TAB, "Enter": Keys.ENTER, "Escape": Keys.ESCAPE, "Space": Keys.SPACE, "Left": Keys.LEFT,
        "Right": Keys.RIGHT, "Up": Keys.UP, "Down": Keys.DOWN, "PageUp": Keys.PAGE_UP, "PageDown": Keys.PAGE_DOWN,
        "Home": Keys.HOME, "End": Keys.END, "Alt": Keys.ALT, "Control": Keys.CONTROL}
RUN_LIMIT = 600  # seconds for the whole run
START_LIMIT = 60  # seconds for the page to load the test program


class Hands:
    def __init__(self, driver, picks, downloads):
        self.driver, self.picks, self.downloads = driver, picks, downloads

    def do(self, request):
        if "keys" in request:
            return self.keys(request["keys"])
        if "pointer" in request:
            return self.pointer(request["pointer"])
        if "pick" in request:
            return self.pick(request["pick"], base64.b64decode(request["bytes"]))
        if "download" in request:
            return self.download(request["download"])
        return {"error": "no such request: %r" % request}

    # Keys go where the focus is, as the keyboard's do.
    def keys(self, steps):
        chain = ActionChains(self.driver, duration=0)
        for step in steps:
            if isinstance(step, dict) and "down" in step:
                chain.key_down(KEYS[step["down"]])
            elif isinstance(step, dict) and "up" in step:
                chain.key_up(KEYS[step["up"]])
            else:
                chain.send_keys(KEYS.get(step, step))
        chain.perform()
        return {}

    # Moves to points of the page's viewport, and the left button pressed and
    # let go; a button held stays held until a later request lets it go.
    def pointer(self, steps):
        actions = ActionBuilder(self.driver, duration=0)
        for step in steps:
            if "move" in step:
                actions.pointer_action.move_to_location(*step["move"])
            elif "press" in step:
                actions.pointer_action.pointer_down()
            elif "lift" in step:
                actions.pointer_action.pointer_up()
        actions.perform()
        return {}

    # The file chosen in the picker, from a folder of the machine's.
    def pick(self, name, data):
        path = os.path.join(self.picks, name)
        with open(path, "wb") as file:
            file.write(data)
        self.driver.find_element(By.ID, "open-file").send_keys(path)
        return {}

    # The download of that name once the browser has written it, taken away.
    def download(self, name):
        path = os.path.join(self.downloads, name)
        until = time.time() + 10
        while not os.path.exists(path) or os.path.exists(path + ".crdownload"):
            if time.time() > until:
                return {"error": "no download %s came" % name}
            time.sleep(0.01)
        with open(path, "rb") as file:
            data = file.read()
        os.remove(path)
        return {"bytes": base64.b64encode(data).decode("ascii")}


def main():
    folder, arguments = os.path.abspath(sys.argv[1]), sys.argv[2:]
    server = serve(folder, isolated=False)
    downloads = tempfile.mkdtemp(prefix="kalvosh-scenario-downloads-")
    driver = start_browser(downloads)
    status = 1
    try:
        driver.set_script_timeout(60)
        query = urllib.parse.urlencode([("arg", argument) for argument in arguments])
        driver.get("http://127.0.0.1:%d/scenarios.html?%s" % (server.server_address[1], query))
        # The picker is left to the driver, which hands it the file through the input.
        driver.execute_cdp_cmd("Page.setInterceptFileChooserDialog", {"enabled": True})
        hands = Hands(driver, tempfile.mkdtemp(prefix="kalvosh-scenario-picks-"), downloads)
        result, until = None, time.time() + RUN_LIMIT
        started = time.time() + START_LIMIT
        while time.time() < until:
            if time.time() > started and not driver.execute_script("return !!window.kalvoshDriver"):
                print("The scenarios' page did not start within %d seconds." % START_LIMIT, flush=True)
                break
            taken = driver.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "if (window.kalvoshDriver) kalvoshDriver.take(arguments[0], done);"
                "else setTimeout(() => done({request: null, output: [], finished: null}), 50);", result)
            for line in taken["output"]:
                print(line, flush=True)
            if taken["finished"] is not None:
                status = taken["finished"]
                break
            request = taken["request"]
            try:
                result = hands.do(request) if request else None
            except Exception as error:  # reported to the test that asked, which fails
                result = {"error": "%s: %s" % (type(error).__name__, error)}
        else:
            print("The scenarios did not end within %d seconds." % RUN_LIMIT, flush=True)
    finally:
        driver.quit()
        server.shutdown()
    if status != 0:
        print("The scenarios failed: %s" % status, flush=True)
    sys.exit(0 if status == 0 else 1)


if __name__ == "__main__":
    main()
