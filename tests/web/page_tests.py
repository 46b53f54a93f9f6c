#!/usr/bin/env python3
# The web edition's forms driven in headless Chromium as a user drives them:
# clicks, keys, the file input and the download. Run by ctest in build-web
# with the site's folder as its argument; needs chromium, chromium-driver and
# python3-selenium.
import os
import struct
import sys
import tempfile
import time
import unittest

from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from browser import serve, start_browser

SITE = None  # set from the command line


# ---- BMP files built from bytes ----

def bmp24(width, height, pixel):
    """A 24-bit BMP whose pixel(x, y) gives (blue, green, red), y counted from
    the top; its headers are those the program writes, so that a picture
    saved unchanged comes back byte for byte."""
    stride = (width * 3 + 3) // 4 * 4
    rows = bytearray()
    for y in reversed(range(height)):
        row = bytearray()
        for x in range(width):
            row += bytes(pixel(x, y))
        rows += row + bytes(stride - len(row))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    return header + info + bytes(rows)


def bmp8(width, height):
    stride = (width + 3) // 4 * 4
    palette = b"".join(bytes((i, i, i, 0)) for i in range(256))
    rows = b"".join(bytes((x * 7 + y) % 256 for x in range(width)) + bytes(stride - width) for y in range(height))
    offset = 54 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(rows), 2835, 2835, 256, 0)
    return header + info + palette + rows


# An odd width, so that every row is padded.
WIDTH, HEIGHT = 7, 5


def colour(x, y):
    return ((x * 37 + y * 11) % 256, (x * 53 + y * 29) % 256, (x * 71 + y * 3) % 256)


def grey(x, y):
    level = sum(colour(x, y)) // 3
    return (level, level, level)


def binary(threshold):
    def pixel(x, y):
        level = 255 if grey(x, y)[0] >= threshold else 0
        return (level, level, level)
    return pixel


# ---- the browser and the site ----

class PageTest(unittest.TestCase):
    """One browser for the whole run; every test loads the page afresh."""
    isolated = False

    @classmethod
    def setUpClass(cls):
        cls.server = serve(SITE, cls.isolated)
        cls.downloads = tempfile.mkdtemp(prefix="kalvosh-downloads-")
        cls.files = tempfile.mkdtemp(prefix="kalvosh-files-")
        cls.driver = start_browser(cls.downloads)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.shutdown()

    def setUp(self):
        for name in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, name))
        d = self.driver
        d.get("http://127.0.0.1:%d/" % self.server.server_address[1])
        self.wait_for(lambda: d.execute_script("return document.documentElement.classList.contains('running')"))
        # The picker is left to the test, which hands it the file through the input.
        d.execute_cdp_cmd("Page.setInterceptFileChooserDialog", {"enabled": True})

    # -- what a user does --
    def wait_for(self, condition, timeout=10):
        return WebDriverWait(self.driver, timeout, poll_frequency=0.02).until(lambda _: condition())

    def form(self, caption):
        return self.driver.find_element(By.XPATH, "//div[contains(@class,'form') and @aria-label='%s']" % caption)

    def menu(self, title, item):
        d = self.driver
        d.find_element(By.XPATH, "//button[@class='menutitle' and normalize-space(.)='%s']" % title).click()
        d.find_element(By.XPATH, "//div[contains(@class,'shown')]/button[normalize-space(.)='%s']" % item).click()

    def open_file(self, name, data):
        path = os.path.join(self.files, name)
        with open(path, "wb") as file:
            file.write(data)
        self.menu("FILE", "Open")
        self.driver.find_element(By.ID, "open-file").send_keys(path)

    def box(self):
        """The message box up: its caption, text and whether it shows the error icon."""
        box = self.wait_for(lambda: self.driver.find_elements(By.CSS_SELECTOR, ".cover [role=alertdialog]"))[0]
        return (box.find_element(By.CSS_SELECTOR, ".caption").text, box.find_element(By.CSS_SELECTOR, ".message-text").text,
                bool(box.find_elements(By.CSS_SELECTOR, ".error-icon")))

    def no_box(self):
        return not self.driver.find_elements(By.CSS_SELECTOR, ".cover")

    def close_box(self, key=Keys.ENTER):
        ActionChains(self.driver).send_keys(key).perform()
        self.wait_for(self.no_box)

    def save_as(self, name, confirm=True):
        self.menu("FILE", "Save")
        field = self.wait_for(lambda: self.driver.find_elements(By.ID, "kalvosh-save-name"))[0]
        field.clear()
        field.send_keys(name)
        field.send_keys(Keys.ENTER if confirm else Keys.ESCAPE)

    def downloaded(self, name):
        path = os.path.join(self.downloads, name)
        self.wait_for(lambda: os.path.exists(path) and not os.path.exists(path + ".crdownload"))
        with open(path, "rb") as file:
            return file.read()

    def status(self):
        return self.driver.find_element(By.CSS_SELECTOR, ".status").text

    def bar(self):
        return self.form("Setting Threshold Value").find_element(By.CSS_SELECTOR, "[role=scrollbar]")

    def open_dialog(self):
        """Open the colour scene, turn it grey and bring up the threshold dialog."""
        self.open_file("scene.bmp", bmp24(WIDTH, HEIGHT, colour))
        self.wait_for(lambda: self.status() == "scene.bmp")
        self.menu("PROCESS", "Grey Tone")
        self.menu("PROCESS", "Thresholding")
        dialog = self.form("Setting Threshold Value")
        self.wait_for(dialog.is_displayed)
        return dialog

    def colours_shown(self, name):
        """The colours of the pixels the picture covers on the named image control's canvas."""
        shown = self.driver.execute_script("""
            const canvas = document.querySelector("canvas[aria-label^='" + arguments[0] + "']");
            const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
            const colours = new Set();
            for (let i = 0; i < data.length; i += 4)
              if (data[i + 3] !== 0) colours.add(data[i] + ',' + data[i + 1] + ',' + data[i + 2]);
            return Array.from(colours);
        """, name)
        return {tuple(int(v) for v in c.split(",")) for c in shown}

    def threshold(self):
        """The threshold the label shows, which the scroll bar reports too (read at one moment)."""
        label, now = self.driver.execute_script(
            "const d = arguments[0]; return [d.querySelector('.label').textContent,"
            " d.querySelector('[role=scrollbar]').getAttribute('aria-valuenow')];", self.form("Setting Threshold Value"))
        self.assertEqual(now, label)
        return int(label)


class TypicalRun(PageTest):
    def test_open_grey_tone_threshold_and_save_give_the_rules_bytes(self):
        original = bmp24(WIDTH, HEIGHT, colour)
        self.open_file("scene.bmp", original)
        self.wait_for(lambda: self.status() == "scene.bmp")
        main = self.form("Orvelin範例-Kalvosh")
        self.assertIn("7 x 5 pixels", main.find_element(By.CSS_SELECTOR, "canvas[aria-label^='Original image']")
                      .get_attribute("aria-label"))

        self.save_as("unchanged")  # ".bmp" is added to a name without an extension
        self.assertEqual(self.downloaded("unchanged.bmp"), original)
        self.assertEqual(self.status(), "unchanged.bmp")

        self.menu("PROCESS", "Grey Tone")
        self.save_as("grey.bmp")
        self.assertEqual(self.downloaded("grey.bmp"), bmp24(WIDTH, HEIGHT, grey))

        self.menu("PROCESS", "Thresholding")
        self.wait_for(lambda: self.bar().is_displayed())
        self.assertEqual(self.threshold(), 128)
        # The preview comes up showing the picture binarised at 128, before any step.
        self.assertEqual(self.colours_shown("Threshold preview"), {(0, 0, 0), (255, 255, 255)})
        bar = self.bar()
        self.assertEqual(self.driver.switch_to.active_element, self.form("Setting Threshold Value")
                         .find_element(By.XPATH, ".//button[normalize-space(.)='OK']"))
        bar.click()
        for key, expected in ((Keys.END, 255), (Keys.HOME, 0), (Keys.PAGE_DOWN, 1), (Keys.RIGHT, 2),
                              (Keys.DOWN, 3), (Keys.PAGE_UP, 2), (Keys.LEFT, 1), (Keys.UP, 0), (Keys.LEFT, 0)):
            bar.send_keys(key)
            self.assertEqual(self.threshold(), expected, key)
        for _ in range(100):
            bar.send_keys(Keys.RIGHT)
        self.assertEqual(self.threshold(), 100)
        ActionChains(self.driver).send_keys(Keys.ENTER).perform()  # the default button: OK
        self.wait_for(lambda: not self.form("Setting Threshold Value").is_displayed())
        self.save_as("result")
        self.assertEqual(self.downloaded("result.bmp"), bmp24(WIDTH, HEIGHT, binary(100)))


class EmulatedScreen(PageTest):
    """A page on a screen of another size or scale, set before the page loads."""
    SCREEN = {}

    def setUp(self):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", dict(self.SCREEN, mobile=False))
        super().setUp()

    def tearDown(self):
        self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


class ScaledPage(EmulatedScreen):
    """The pictures on a screen of two device pixels to a CSS pixel."""
    SCREEN = {"width": 1280, "height": 900, "deviceScaleFactor": 2}

    def canvas(self):
        """The original image control's canvas: its size, and the colours and
        place of the pixels the picture covers."""
        return self.driver.execute_script("""
            const canvas = document.querySelector("canvas[aria-label^='Original image']");
            const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
            let left = canvas.width, top = canvas.height, right = -1, bottom = -1;
            for (let y = 0; y < canvas.height; ++y)
              for (let x = 0; x < canvas.width; ++x)
                if (data[4 * (y * canvas.width + x) + 3] !== 0) {
                  left = Math.min(left, x); right = Math.max(right, x); top = Math.min(top, y); bottom = Math.max(bottom, y);
                }
            const at = (x, y) => Array.from(data.slice(4 * (y * canvas.width + x), 4 * (y * canvas.width + x) + 3));
            return [canvas.width, canvas.height, left, top, right - left + 1, bottom - top + 1, at(left, top), at(right, bottom)];
        """)

    def test_pictures_are_drawn_on_the_device_pixels_stretched_or_centred_exactly(self):
        self.open_file("scene.bmp", bmp24(WIDTH, HEIGHT, colour))
        self.wait_for(lambda: self.status() == "scene.bmp")
        rgb = lambda x, y: list(reversed(colour(x, y)))
        first, last = rgb(0, 0), rgb(WIDTH - 1, HEIGHT - 1)
        self.assertEqual(self.canvas(), [800, 800, 0, 0, 800, 800, first, last])  # stretched over the whole control
        main = self.form("Orvelin範例-Kalvosh")
        main.find_element(By.XPATH, ".//label[normalize-space(.)='Stretch Image']").click()
        # Natural size, centred: (400 - 7) / 2 = 196 and (400 - 5) / 2 = 197 pixels in, twice as many device pixels.
        self.assertEqual(self.canvas(), [800, 800, 392, 394, 2 * WIDTH, 2 * HEIGHT, first, last])


class SmallPage(EmulatedScreen):
    """A page smaller than the main window's designed place needs."""
    SCREEN = {"width": 900, "height": 560, "deviceScaleFactor": 1}

    def test_the_main_window_moves_just_enough_to_be_whole(self):
        main = self.form("Orvelin範例-Kalvosh")
        width, height = main.size["width"], main.size["height"]
        self.assertEqual((main.location["x"], main.location["y"]), (min(105, 900 - width), max(0, min(50, 560 - height))))


class SaveNames(PageTest):
    # (typed, the download's name)
    CASES = [("picture", "picture.bmp"), ("picture.BMP", "picture.BMP"), ("notes.txt", "notes.txt"),
             ("folder/inside", "inside.bmp")]

    def test_the_download_takes_the_name_typed_with_bmp_added_where_it_has_no_extension(self):
        original = bmp24(WIDTH, HEIGHT, colour)
        self.open_file("scene.bmp", original)
        self.wait_for(lambda: self.status() == "scene.bmp")
        for typed, name in self.CASES:
            with self.subTest(typed=typed):
                self.save_as(typed)
                self.assertEqual(self.downloaded(name), original)
                self.assertEqual(self.status(), name)


class Refusals(PageTest):
    # (what is done first, the command, the message)
    CASES = [
        ("nothing", ("PROCESS", "Grey Tone"), "You need to load an image first!"),
        ("nothing", ("PROCESS", "Thresholding"), "You need to load an image first!"),
        ("colour", ("PROCESS", "Thresholding"), "The image needs to be converted to grey tone!"),
        ("grey levels", ("PROCESS", "Grey Tone"), "Only RBG image is processed!"),
    ]

    def prepare(self, state):
        if state == "colour":
            self.open_file("scene.bmp", bmp24(WIDTH, HEIGHT, colour))
        elif state == "grey levels":
            self.open_file("levels.bmp", bmp8(9, 4))
        if state != "nothing":
            self.wait_for(lambda: self.status() != "")

    def test_each_command_refused_says_why_in_a_box_captioned_kalvosh(self):
        for state, command, message in self.CASES:
            with self.subTest(state=state, command=command):
                self.setUp()
                self.prepare(state)
                self.menu(*command)
                self.assertEqual(self.box(), ("Kalvosh", message, False))
                self.close_box(Keys.ESCAPE)
                self.assertFalse(self.form("Setting Threshold Value").is_displayed())

    def test_save_with_nothing_opened_shows_the_dialog_then_the_message_whichever_button(self):
        for confirm in (True, False):
            with self.subTest(confirm=confirm):
                self.save_as("picture", confirm)
                self.assertEqual(self.box(), ("Kalvosh", "There is no image to be saved!!!", False))
                self.close_box()
                self.assertEqual(os.listdir(self.downloads), [])

    def test_open_cancelled_changes_nothing(self):
        self.open_file("scene.bmp", bmp24(WIDTH, HEIGHT, colour))
        self.wait_for(lambda: self.status() == "scene.bmp")
        self.menu("FILE", "Open")
        # The picker closed without a file, as the browser reports it.
        self.driver.execute_script("document.getElementById('open-file').dispatchEvent(new Event('cancel'))")
        self.menu("PROCESS", "Thresholding")  # the program runs commands again, on the same picture
        self.assertEqual(self.box()[1], "The image needs to be converted to grey tone!")
        self.assertEqual(self.status(), "scene.bmp")

    def test_a_file_that_is_not_a_bitmap_is_refused_and_nothing_changes(self):
        self.open_file("scene.bmp", bmp24(WIDTH, HEIGHT, colour))
        self.wait_for(lambda: self.status() == "scene.bmp")
        for name, data, message in (("junk.bmp", b"not a picture at all" * 4, "Bitmap image is not valid."),
                                    ("short.bmp", bmp24(WIDTH, HEIGHT, colour)[:60], "Bitmap image is not valid.")):
            with self.subTest(name=name):
                self.open_file(name, data)
                self.assertEqual(self.box(), ("Kalvosh", message, True))
                self.close_box()
                self.assertEqual(self.status(), "scene.bmp")


class ThresholdDialog(PageTest):
    def test_the_thumb_dragged_steps_the_threshold_live(self):
        dialog = self.open_dialog()
        thumb = dialog.find_element(By.CSS_SELECTOR, ".thumb")
        seen = []
        drag = ActionChains(self.driver, duration=0).click_and_hold(thumb)
        drag.perform()
        for _ in range(6):
            ActionChains(self.driver, duration=0).move_by_offset(-9, 0).perform()
            seen.append(self.threshold())
        ActionChains(self.driver, duration=0).release().perform()
        self.assertEqual(seen, sorted(seen, reverse=True))
        self.assertEqual(len(set(seen)), len(seen), "every step of the drag moves the threshold")
        self.assertLess(seen[-1], 128)

    def test_the_trough_pages_towards_the_click_and_the_arrows_step(self):
        dialog = self.open_dialog()
        ActionChains(self.driver).click(dialog.find_element(By.CSS_SELECTOR, ".arrow.more")).perform()
        self.assertEqual(self.threshold(), 129)
        trough = dialog.find_element(By.CSS_SELECTOR, ".trough")
        ActionChains(self.driver).move_to_element_with_offset(trough, -trough.size["width"] // 2 + 3, 0).click().perform()
        self.assertEqual(self.threshold(), 128)

    def test_held_in_the_trough_it_repeats_until_the_thumb_reaches_the_pointer(self):
        dialog = self.open_dialog()
        trough = dialog.find_element(By.CSS_SELECTOR, ".trough")
        ActionChains(self.driver).move_to_element_with_offset(trough, trough.size["width"] // 2 - 2, 0).click_and_hold().perform()
        self.wait_for(lambda: self.threshold() >= 250, timeout=30)
        time.sleep(0.3)
        reached = self.threshold()
        time.sleep(0.3)
        self.assertEqual(self.threshold(), reached, "it stops once the thumb is under the pointer")
        self.assertLess(reached, 255)
        ActionChains(self.driver).release().perform()

    def test_an_arrow_held_repeats_and_stops_when_let_go(self):
        dialog = self.open_dialog()
        ActionChains(self.driver).click_and_hold(dialog.find_element(By.CSS_SELECTOR, ".arrow.less")).perform()
        self.wait_for(lambda: self.threshold() <= 120)
        ActionChains(self.driver).release().perform()
        time.sleep(0.2)
        let_go = self.threshold()
        time.sleep(0.3)
        self.assertEqual(self.threshold(), let_go)

    def test_esc_cancels_keeping_the_position_and_the_dialog_comes_back_where_it_was_left(self):
        dialog = self.open_dialog()
        self.bar().click()
        self.bar().send_keys(Keys.END)
        title = dialog.find_element(By.CSS_SELECTOR, ".title .caption")
        before = dialog.location
        ActionChains(self.driver).click_and_hold(title).move_by_offset(-60, 40).release().perform()
        moved = dialog.location
        self.assertEqual((moved["x"] - before["x"], moved["y"] - before["y"]), (-60, 40))
        ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()
        self.wait_for(lambda: not dialog.is_displayed())
        self.menu("PROCESS", "Thresholding")
        self.wait_for(dialog.is_displayed)
        self.assertEqual(dialog.location, moved)
        self.assertEqual(self.threshold(), 255)

    def test_the_dialog_stays_above_the_main_window_which_stays_usable(self):
        dialog = self.open_dialog()
        main = self.form("Orvelin範例-Kalvosh")
        main.find_element(By.CSS_SELECTOR, ".status").click()
        top = self.driver.execute_script(
            "const r = arguments[0].getBoundingClientRect();"
            "return document.elementFromPoint(r.left + r.width / 2, r.top + 5).closest('.form') === arguments[0];", dialog)
        self.assertTrue(top)
        main.find_element(By.XPATH, ".//label[normalize-space(.)='Stretch Image']").click()
        self.assertFalse(main.find_element(By.XPATH, ".//label[normalize-space(.)='Stretch Image']/input").is_selected())

    def test_roles_and_names_for_screen_readers(self):
        """As the browser's accessibility tree, which screen readers read, has them."""
        self.open_dialog()
        self.menu("PROCESS", "Thresholding")  # nothing to refuse: the dialog stays up
        self.menu("FILE", "Save")
        self.wait_for(lambda: self.driver.find_elements(By.ID, "kalvosh-save-name"))
        nodes = {}
        for node in self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]:
            if node.get("ignored"):
                continue
            properties = {p["name"]: p["value"].get("value") for p in node.get("properties", [])}
            nodes[(node.get("role", {}).get("value"), node.get("name", {}).get("value"))] = (
                node.get("value", {}).get("value"), properties)
        self.assertIn(("dialog", "Setting Threshold Value"), nodes)
        self.assertTrue(nodes[("dialog", "Save As")][1].get("modal"))
        self.assertIn(("textbox", "File name:"), nodes)
        for name in ("Original image", "Working image", "Threshold preview"):
            self.assertIn(("image", "%s, %d x %d pixels" % (name, WIDTH, HEIGHT)), nodes)
        value, properties = nodes[("scrollbar", "Threshold")]
        self.assertEqual((value, properties.get("valuemin"), properties.get("valuemax")), (128, 0, 255))
        for name in ("FILE", "PROCESS", "HELP"):
            self.assertIn(("menuitem", name), nodes)
        self.assertIn(("menubar", ""), nodes)


class Keyboard(PageTest):
    def test_menu_access_keys_open_the_menus_and_choose_their_items(self):
        self.form("Orvelin範例-Kalvosh").click()
        titles = [t.text for t in self.driver.find_elements(By.CSS_SELECTOR, ".menutitle")]
        self.assertEqual(titles, ["FILE", "PROCESS", "HELP"])
        keys = [t.get_attribute("aria-keyshortcuts") for t in self.driver.find_elements(By.CSS_SELECTOR, ".menuitem")]
        self.assertEqual(keys, ["Alt+O", "Alt+S", "Alt+E", "Alt+G", "Alt+T", "Alt+A"])
        ActionChains(self.driver).key_down(Keys.ALT).send_keys("p").key_up(Keys.ALT).send_keys("g").perform()
        self.assertEqual(self.box()[1], "You need to load an image first!")
        self.close_box()
        ActionChains(self.driver).key_down(Keys.ALT).send_keys("h").key_up(Keys.ALT).send_keys("a").perform()
        about = self.form("About")
        self.wait_for(about.is_displayed)
        ActionChains(self.driver).send_keys(Keys.ENTER).perform()
        self.wait_for(lambda: not about.is_displayed())

    def test_esc_closes_a_menu_opened_by_a_click_and_the_next_title_clicked_opens(self):
        shown = lambda: self.driver.execute_script(
            "return Array.from(document.querySelectorAll('.menu.shown'), m => m.previousSibling.textContent)")
        self.driver.find_element(By.XPATH, "//button[@class='menutitle' and normalize-space(.)='FILE']").click()
        self.assertEqual(shown(), ["FILE"])
        ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()
        self.assertEqual(shown(), [])
        self.driver.find_element(By.XPATH, "//button[@class='menutitle' and normalize-space(.)='PROCESS']").click()
        self.assertEqual(shown(), ["PROCESS"])

    def test_tab_goes_round_the_dialog_in_its_order(self):
        dialog = self.open_dialog()
        focused = []
        for _ in range(4):
            element = self.driver.switch_to.active_element
            focused.append(element.get_attribute("role") or element.text)
            ActionChains(self.driver).send_keys(Keys.TAB).perform()
        self.assertEqual(focused, ["OK", "Cancel", "scrollbar", "OK"])
        # The focus is on Cancel again, which Enter presses: the working picture stays grey.
        self.assertEqual(self.driver.switch_to.active_element.text, "Cancel")
        ActionChains(self.driver).send_keys(Keys.ENTER).perform()
        self.wait_for(lambda: not dialog.is_displayed())
        self.save_as("still-grey")
        self.assertEqual(self.downloaded("still-grey.bmp"), bmp24(WIDTH, HEIGHT, grey))


class Closing(PageTest):
    def test_the_dialogs_close_box_hides_it_and_the_main_windows_ends_the_program(self):
        dialog = self.open_dialog()
        dialog.find_element(By.CSS_SELECTOR, ".title .close").click()
        self.wait_for(lambda: not dialog.is_displayed())
        main = self.form("Orvelin範例-Kalvosh")
        self.assertTrue(main.is_displayed())
        self.menu("FILE", "Exit")
        self.wait_for(lambda: not main.is_displayed())
        self.assertTrue(self.driver.find_element(By.ID, "ended").is_displayed())


class WithIsolation(TypicalRun):
    """The same run on a page served with the isolation headers, which runs
    the threaded build; and a picture large enough to be worked in bands."""
    isolated = True

    def test_the_isolated_page_runs_the_threaded_build(self):
        self.assertTrue(self.driver.execute_script(
            "return self.crossOriginIsolated && !!document.querySelector('script[src=\"kalvosh-threads.js\"]')"))

    def test_a_picture_worked_in_bands_gives_the_rules_bytes(self):
        width, height = 1100, 1000
        row = lambda y: bytes(v for x in range(width) for v in ((x + y) % 256, (x * 3) % 256, (y * 5 + x) % 256))
        rows = [row(y) for y in range(height)]
        pixel = lambda x, y: rows[y][3 * x:3 * x + 3]
        self.open_file("large.bmp", bmp24(width, height, pixel))
        self.wait_for(lambda: self.status() == "large.bmp", timeout=30)
        self.menu("PROCESS", "Grey Tone")
        self.save_as("large-grey")
        def grey_pixel(x, y):
            level = sum(pixel(x, y)) // 3
            return (level, level, level)
        self.assertEqual(self.downloaded("large-grey.bmp"), bmp24(width, height, grey_pixel))


if __name__ == "__main__":
    SITE = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
