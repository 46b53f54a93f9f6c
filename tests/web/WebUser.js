// The page's side of the shared scenarios' user (WebUser.cpp): what the user
// does, handed to the browser's driver (scenario_driver.py) to give as real
// input, and what the page shows, read from its elements. Loaded after
// Page.js, before the test program (--pre-js).
Module['kalvoshUser'] = (function () {
  const U = {};
  const page = () => Module['kalvosh'];
  const el = (id) => Module['kalvosh'].el(id);

  // ---- the driver ----
  // The driver takes one request at a time, gives it as the browser's own
  // input and brings back the result with its next take. The tests' output
  // and their end go along with the requests.
  const channel = { pending: null, taker: null, output: [], finished: null };
  function offer() {
    const take = channel.taker;
    if (!take) return;
    const request = channel.pending && !channel.pending.sent ? channel.pending : null;
    if (!request && channel.finished === null) return;
    channel.taker = null;
    if (request) request.sent = true;
    take({ request: request ? request.request : null, output: channel.output.splice(0), finished: channel.finished });
  }
  function ask(request) {
    return new Promise((resolve) => {
      channel.pending = { request, resolve, sent: false };
      offer();
    }).then(async (result) => {
      if (result && result.error) throw new Error('the driver: ' + result.error);
      // The driver is done once the browser has taken the input, which the
      // page handles by the frame after next at the latest (pointer moves
      // wait for a frame).
      if (request.keys || request.pointer) await frames(2);
      return result;
    });
  }
  function frames(count) {
    return new Promise((resolve) => {
      const next = () => (count-- > 0 ? requestAnimationFrame(next) : resolve());
      next();
    });
  }
  window['kalvoshDriver'] = {
    take: function (result, taker) {
      const answered = channel.pending && channel.pending.sent ? channel.pending : null;
      channel.taker = taker;
      // The output so far, should the tests take long before they ask again.
      setTimeout(() => {
        if (channel.taker !== taker) return;
        channel.taker = null;
        taker({ request: null, output: channel.output.splice(0), finished: channel.finished });
      }, 5000);
      if (answered) {
        channel.pending = null;
        answered.resolve(result);
      }
      offer();
    },
  };
  Module['print'] = (line) => channel.output.push(line);
  Module['printErr'] = (line) => channel.output.push(line);
  Module['onAbort'] = (what) => U.finish('the test program stopped: ' + what);
  U.finish = function (status) {
    channel.finished = status;
    offer();
  };

  // Keys by the names the driver knows them by; other text is typed as it is.
  function keys(...names) { return { keys: names }; }
  function pointer(...steps) { return { pointer: steps }; }
  const at = (x, y) => ({ move: [Math.round(x), Math.round(y)] });
  // A held pointer moved from one point to another as a hand moves it, a
  // few pixels at a time, so that what it drags stays under it: the driver's
  // input leaves no capture of the pointer in force between its moves.
  function glide(from, to) {
    const count = Math.max(1, Math.ceil(Math.max(Math.abs(to[0] - from[0]), Math.abs(to[1] - from[1])) / 3));
    const moves = [];
    for (let i = 1; i <= count; ++i)
      moves.push(at(from[0] + (to[0] - from[0]) * i / count, from[1] + (to[1] - from[1]) * i / count));
    return moves;
  }
  const press = { press: true };
  const lift = { lift: true };
  function centreOf(element) {
    const r = element.getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2];
  }

  // ---- the program's turn ----
  const handled = new WeakSet();
  const picker = { up: false };
  const downloads = [];
  function watchThePage() {
    document.getElementById('open-file').addEventListener('click', () => { picker.up = true; });
    // The program hands a saved file over through a link it clicks.
    document.addEventListener('click', (event) => {
      if (event.target instanceof HTMLAnchorElement && event.target.download) downloads.push(event.target.download);
    }, true);
  }

  // A modal window up that no reply has gone to yet: a message box or the
  // save dialog over the page, or the browser's file picker.
  function modalUp() {
    const cover = Array.from(document.querySelectorAll('.cover')).find((c) => !handled.has(c));
    if (cover) return { kind: cover.querySelector('.save-dialog') ? 'save' : 'box', cover };
    if (picker.up) return { kind: 'open' };
    return null;
  }
  const turn = () => new Promise((resolve) => setTimeout(resolve, 0));
  // Until the program has done what the input began, or waits for the user
  // in a modal window: no handler of the program's is waiting then.
  async function settle() {
    const until = Date.now() + 20000;
    for (;;) {
      await turn();
      if (modalUp() || Asyncify.currData === null) return;
      if (Date.now() > until) throw new Error('the program did not finish what the input began');
    }
  }

  const clean = (text) => String(text).replace(/[\t\n]/g, ' ');
  function seenBox(cover) {
    const box = cover.querySelector('[role=alertdialog]');
    const centre = centreOf(box);
    // The form it belongs to: the one it is centred on.
    const owner = Array.from(document.querySelectorAll('#screen > .form')).find((form) => {
      if (form.style.visibility === 'hidden') return false;
      const c = centreOf(form);
      return Math.abs(c[0] - centre[0]) <= 1 && Math.abs(c[1] - centre[1]) <= 1;
    });
    return ['box', box.querySelector('.caption').textContent, box.querySelector('.message-text').textContent,
            box.querySelector('.error-icon') ? 1 : 0, box.querySelectorAll('button').length,
            owner ? owner.kalvosh.caption.textContent : ''].map(clean).join('\t');
  }
  function seenSaveDialog(cover) {
    return ['file', cover.querySelector('.caption').textContent, '', document.getElementById('kalvosh-save-name').value]
      .map(clean).join('\t');
  }
  function seenPicker() { return ['file', '', document.getElementById('open-file').accept, ''].map(clean).join('\t'); }

  const folderOf = (path) => path.slice(0, path.lastIndexOf('/')) || '/';
  const nameOf = (path) => path.slice(path.lastIndexOf('/') + 1);
  function exists(path) {
    try { return FS.isFile(FS.stat(path).mode); } catch (e) { return false; }
  }
  function base64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 32768) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 32768));
    return btoa(text);
  }

  // Closes a modal window no reply was left for, so that the test goes on.
  async function dismiss(modal) {
    if (modal.kind === 'open') {
      picker.up = false;
      document.getElementById('open-file').dispatchEvent(new Event('cancel'));
    } else {
      handled.add(modal.cover);
      await ask(keys('Escape'));
    }
  }

  // The program's turn after input that expects no modal window.
  async function afterInput() {
    const faults = [];
    for (let i = 0; i < 5; ++i) {
      await settle();
      const modal = modalUp();
      if (!modal) break;
      faults.push('E\ta modal window came up that the test did not expect: ' +
                  (modal.kind === 'box' ? seenBox(modal.cover) : modal.kind));
      await dismiss(modal);
    }
    return faults.join('\n');
  }

  // ---- what the user does ----
  const acts = {};
  let held = null, heldAt = null;  // where the pointer took the thumb, and where it is now

  // A click on the form where it shows nothing but itself.
  acts.activate = async function (formId) {
    const client = el(formId).kalvosh.client;
    const r = client.getBoundingClientRect();
    let point = null;
    for (let y = r.top + 2; y < r.bottom && !point; y += 6)
      for (let x = r.left + 2; x < r.right && !point; x += 6)
        if (document.elementFromPoint(x, y) === client) point = [x, y];
    if (!point) point = centreOf(el(formId).kalvosh.caption);
    await ask(pointer(at(point[0], point[1]), press, lift));
    return afterInput();
  };

  acts.press = async function (key) {
    await ask(keys(key));
    return afterInput();
  };

  acts.click = async function (id) {
    const centre = centreOf(el(id));
    await ask(pointer(at(centre[0], centre[1]), press, lift));
    return afterInput();
  };

  acts.closeBox = async function (formId) {
    const centre = centreOf(el(formId).kalvosh.close);
    await ask(pointer(at(centre[0], centre[1]), press, lift));
    return afterInput();
  };

  acts.dragByCaption = async function (formId, dx, dy) {
    const grip = centreOf(el(formId).kalvosh.caption);
    await ask(pointer(at(grip[0], grip[1]), press, ...glide(grip, [grip[0] + dx, grip[1] + dy]), lift));
    return afterInput();
  };

  acts.clickTrough = async function (barId, sign) {
    const k = el(barId).kalvosh;
    const thumb = k.thumb.getBoundingClientRect(), trough = k.trough.getBoundingClientRect();
    const x = Math.min(Math.max(sign > 0 ? thumb.right + 30 : thumb.left - 30, trough.left + 1), trough.right - 2);
    await ask(pointer(at(x, trough.top + trough.height / 2), press, lift));
    return afterInput();
  };

  acts.holdThumb = async function (barId) {
    held = centreOf(el(barId).kalvosh.thumb).map(Math.round);
    heldAt = held;
    await ask(pointer(at(held[0], held[1]), press));
    return afterInput();
  };

  // The held thumb moved `dx` from where it was taken; the bar has followed
  // once its position has changed.
  acts.moveHeld = async function (barId, dx) {
    const bar = el(barId);
    const before = bar.getAttribute('aria-valuenow');
    const to = [held[0] + dx, held[1]];
    await ask(pointer(...glide(heldAt, to)));
    heldAt = to;
    const until = Date.now() + 2000;
    while (bar.getAttribute('aria-valuenow') === before && Date.now() < until) await turn();
    return afterInput();
  };

  acts.release = async function () {
    await ask(pointer(lift));
    held = null;
    return afterInput();
  };

  // A menu command by its keys, then each modal window it brings up answered
  // by the next reply; saved files are put in the folder of the name typed,
  // as the browser's user keeps a download.
  acts.choose = async function (dropDown, command, ...flat) {
    const replies = [];
    for (let i = 0; i + 1 < flat.length; i += 2) replies.push({ kind: flat[i], value: flat[i + 1] });
    const lines = [];
    let used = 0, folder = null;
    downloads.length = 0;
    await ask(keys({ down: 'Alt' }, dropDown.toLowerCase(), { up: 'Alt' }, command.toLowerCase()));
    for (;;) {
      await settle();
      const modal = modalUp();
      if (!modal) break;
      const reply = replies[used];
      const seen = modal.kind === 'box' ? seenBox(modal.cover) : modal.kind === 'save' ? seenSaveDialog(modal.cover) : seenPicker();
      lines.push(seen);
      if (!reply || (reply.kind === 'box') !== (modal.kind === 'box')) {
        lines.push('E\t' + (reply ? 'the reply "' + reply.kind + '" does not fit ' : 'no reply was left for ') + seen);
        await dismiss(modal);
        continue;
      }
      ++used;
      if (modal.kind === 'box') {
        handled.add(modal.cover);
        await ask(keys(reply.value));
      } else if (modal.kind === 'save') {
        handled.add(modal.cover);
        if (reply.kind === 'cancel') {
          await ask(keys('Escape'));
        } else {
          // A download goes to no folder of the page's: the name alone is typed.
          folder = folderOf(reply.value);
          await ask(keys({ down: 'Control' }, 'a', { up: 'Control' }, nameOf(reply.value), 'Enter'));
        }
      } else if (reply.kind === 'cancel') {
        picker.up = false;
        document.getElementById('open-file').dispatchEvent(new Event('cancel'));  // as the browser reports it
      } else {
        // The picker lists the files there are; a name typed without its
        // extension is the file listed with it.
        let path = reply.value;
        if (!exists(path) && !nameOf(path).includes('.') && exists(path + '.bmp')) path += '.bmp';
        if (!exists(path)) {
          lines.push('E\tthe browser\'s picker offers no file ' + reply.value);
          await dismiss(modal);
          continue;
        }
        picker.up = false;
        await ask({ pick: nameOf(path), bytes: base64(FS.readFile(path)) });
      }
    }
    for (const name of downloads.splice(0)) {
      if (folder === null) {
        lines.push('E\ta download came with no name typed for it: ' + name);
        continue;
      }
      const saved = await ask({ download: name });
      FS.writeFile(folder + '/' + name, Uint8Array.from(atob(saved.bytes), (c) => c.charCodeAt(0)));
    }
    lines.push('used\t' + used);
    return lines.join('\n');
  };

  // The test waits while the user acts: its stack is unwound then, as a
  // handler's is while its box is up. The handlers that the input runs wait
  // in their turn, one at a time: the test's waiting is put aside meanwhile
  // and brought back once the program has done all it was given.
  let watching = false;
  U.act = async function (verb, args) {
    // The test's stack is unwound once the call that began this has returned.
    await null;
    while (Asyncify.state !== 0) await turn();
    if (!watching) {
      watchThePage();
      watching = true;
    }
    const testsWait = Asyncify.currData;
    Asyncify.currData = null;
    let answer;
    try {
      answer = await acts[verb](...JSON.parse(args));
    } catch (error) {
      answer = 'E\t' + clean(verb + ': ' + (error && error.message ? error.message : error));
      try { await settle(); } catch (e) { /* reported above */ }
    }
    Asyncify.currData = testsWait;
    return answer;
  };

  // ---- what the page shows ----
  function markedText(element) {
    if (element.classList.contains('checkbox')) element = element.lastChild;
    let text = '';
    for (const node of element.childNodes)
      text += node.nodeType === Node.TEXT_NODE ? node.textContent.replace(/&/g, '&&')
        : (node.classList && node.classList.contains('access-key') ? '&' : '') + node.textContent;
    return text;
  }
  function place(element, relativeTo) {
    const r = element.getBoundingClientRect();
    const origin = relativeTo.getBoundingClientRect();
    if (element.getClientRects().length === 0) {
      // Not laid out while hidden: where its style puts it.
      const style = getComputedStyle(element);
      return [style.left, style.top, style.width, style.height].map(parseFloat);
    }
    return [r.left - origin.left - relativeTo.clientLeft, r.top - origin.top - relativeTo.clientTop, r.width, r.height];
  }
  function backgroundOf(element) {
    for (let e = element; e; e = e.parentElement) {
      const colour = getComputedStyle(e).backgroundColor.match(/[\d.]+/g);
      if (colour && (colour.length < 4 || Number(colour[3]) > 0)) return colour.slice(0, 3).map(Number);
    }
    return [255, 255, 255];
  }
  const reads = {
    isActive: (id) => el(id).style.visibility !== 'hidden' && el(id).contains(document.activeElement),
    hasFocus: (id) => document.activeElement === el(page().focusTargetId(id)),
    caption: (id) => el(id).kalvosh.caption.textContent,
    text: (id) => markedText(el(id)),
    isShown: (id) => el(id).getClientRects().length > 0 && getComputedStyle(el(id)).visibility === 'visible',
    clientArea: (id) => [0, 0, el(id).kalvosh.client.clientWidth, el(id).kalvosh.client.clientHeight],
    frame: (id) => place(el(id), el(0)),
    screenArea: () => [0, 0, el(0).clientWidth, el(0).clientHeight],
    place: (id) => place(el(id), el(id).parentElement),
    fontHeight: (id) => parseFloat(getComputedStyle(el(id)).fontSize),
    // What the canvas shows over what is behind it.
    colourAt: (id, x, y) => {
      const canvas = el(id);
      const ratio = canvas.width / (canvas.getBoundingClientRect().width || 1);
      const pixel = canvas.getContext('2d').getImageData(Math.floor((x + 0.5) * ratio), Math.floor((y + 0.5) * ratio), 1, 1).data;
      const behind = backgroundOf(canvas.parentElement);
      return [0, 1, 2].map((i) => Math.round((pixel[i] * pixel[3] + behind[i] * (255 - pixel[3])) / 255));
    },
    menuBar: (id) => {
      const bar = el(id).kalvosh.menuBar;
      if (!bar) return '';
      return Array.from(bar.querySelectorAll(':scope > .menutitle'))
        .map((title) => [title, ...title.kalvoshMenu.children].map(markedText).join('\t')).join('\n');
    },
  };
  U.read = function (verb, args) {
    const value = reads[verb](...JSON.parse(args));
    if (typeof value === 'boolean') return value ? '1' : '0';
    if (Array.isArray(value)) return value.map(Math.round).join(' ');
    return String(value);
  };
  return U;
})();
