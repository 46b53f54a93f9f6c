// The browser's side of the web back end: the forms, controls, menus, boxes
// and dialogs as elements of the page, and the user's input handed to the C++
// side through _kalvosh_event. Loaded before the program (--pre-js).
Module['kalvosh'] = (function () {
  const K = {};
  const elements = [null];   // element id -> element; 0 is the page itself
  let screen = null;         // where the forms sit: the page as the screen
  let nextZ = 10;            // stacking order of the ordinary forms
  let nextTopZ = 100000;     // ... and of those that stay on top
  let waiting = 0;           // >0 while the C++ side waits for a box or dialog
  let activeForm = null;
  const ACCESS_KEY_CLASS = 'access-key';

  // Event kinds, as platform/ui/web/Dom.h numbers them.
  const EV = { click: 1, change: 2, close: 3, defaultKey: 4, cancelKey: 5, scrollTo: 6, stepSmall: 7, stepLarge: 8 };

  function register(element) { elements.push(element); element.dataset.kid = elements.length - 1; return elements.length - 1; }
  K.el = function (id) { return id === 0 ? screen : elements[id]; };
  // An element whose object the program has done with goes from the page,
  // with what it holds.
  K.removeElement = function (id) {
    const element = elements[id];
    if (!element) return;
    if (openMenu && element.contains(openMenu.title)) closeMenu();
    if (activeForm && element.contains(activeForm)) activeForm = null;
    element.remove();
    elements[id] = null;
  };

  // Raises an event on the C++ side, unless the program waits for a modal
  // box or dialog, whose page cover keeps the user's input from the rest.
  function raise(id, kind, value) {
    if (waiting > 0) return;
    Module['_kalvosh_event'](id, kind, value | 0);
  }
  K.raise = raise;

  K.start = function () {
    screen = document.getElementById('screen') || document.body;
    document.addEventListener('keydown', pageKeys, true);
  };

  // Text with "&" marking its access key: the key is underlined; "&&" is "&".
  function setMarkedText(element, text) {
    element.textContent = '';
    let key = '';
    for (let i = 0; i < text.length; ++i) {
      const c = text[i];
      if (c === '&' && i + 1 < text.length) {
        ++i;
        if (text[i] !== '&' && !key) {
          key = text[i].toLowerCase();
          const u = document.createElement('span');
          u.className = ACCESS_KEY_CLASS;
          u.textContent = text[i];
          element.appendChild(u);
          continue;
        }
      }
      element.appendChild(document.createTextNode(text[i]));
    }
    element.dataset.accessKey = key;
  }
  K.plainText = function (text) { return text.replace(/&(.)/g, '$1'); };

  // ---- forms ----
  K.makeForm = function () {
    const form = document.createElement('div');
    form.className = 'form';
    form.style.visibility = 'hidden';
    const title = document.createElement('div');
    title.className = 'title';
    const caption = document.createElement('span');
    caption.className = 'caption';
    const close = document.createElement('button');
    close.className = 'close';
    close.type = 'button';
    close.tabIndex = -1;
    close.setAttribute('aria-label', 'Close');
    close.textContent = '\u00d7';
    title.append(caption, close);
    const client = document.createElement('div');
    client.className = 'client';
    form.append(title, client);
    screen.appendChild(form);
    const id = register(form);
    form.kalvosh = { title, caption, close, client, tabOrder: [], designed: null, centre: false, placed: false, stayOnTop: false };
    const clientId = register(client);
    close.addEventListener('click', () => raise(id, EV.close, 0));
    form.addEventListener('pointerdown', () => K.bringToFront(id), true);
    form.addEventListener('focusin', (event) => { activeForm = form; form.kalvosh.lastFocus = event.target; });
    form.addEventListener('keydown', (event) => formKeys(id, form, event));
    dragByTitle(form, title);
    return id * 65536 + clientId;
  };

  // The title bar moves its form, kept where its title can still be reached.
  function dragByTitle(form, title) {
    title.addEventListener('pointerdown', (event) => {
      if (event.button !== 0 || event.target.closest('button')) return;
      const startX = event.clientX, startY = event.clientY;
      const left = form.offsetLeft, top = form.offsetTop;
      title.setPointerCapture(event.pointerId);
      const move = (e) => {
        const x = Math.min(Math.max(left + e.clientX - startX, 40 - form.offsetWidth), window.innerWidth - 40);
        const y = Math.min(Math.max(top + e.clientY - startY, 0), window.innerHeight - 20);
        form.style.left = x + 'px';
        form.style.top = y + 'px';
      };
      const up = () => {
        title.removeEventListener('pointermove', move);
        title.removeEventListener('pointerup', up);
        title.removeEventListener('pointercancel', up);
      };
      title.addEventListener('pointermove', move);
      title.addEventListener('pointerup', up);
      title.addEventListener('pointercancel', up);
      event.preventDefault();
    });
  }

  K.setFormCaption = function (id, text) {
    const form = elements[id];
    form.kalvosh.caption.textContent = text;
    form.setAttribute('aria-label', text);
  };
  K.setClientSize = function (id, width, height) {
    const client = elements[id].kalvosh.client;
    client.style.width = width + 'px';
    client.style.height = height + 'px';
  };
  K.setBorder = function (id, dialog, closeBox, stayOnTop) {
    const form = elements[id];
    form.setAttribute('role', dialog ? 'dialog' : 'region');
    form.classList.toggle('dialog-frame', !!dialog);
    form.kalvosh.close.style.display = closeBox ? '' : 'none';
    form.kalvosh.stayOnTop = !!stayOnTop;
  };
  K.setPosition = function (id, centre, left, top) {
    const k = elements[id].kalvosh;
    k.centre = !!centre;
    k.designed = [left, top];
  };
  K.setFormColour = function (id, colour) { elements[id].style.backgroundColor = colour; };
  K.setFont = function (id, family, px, colour) {
    const element = elements[id];
    element.style.fontFamily = family;
    element.style.fontSize = px + 'px';
    if (colour) element.style.color = colour;
  };
  K.setTabOrder = function (formId, ids) { elements[formId].kalvosh.tabOrder = ids.map((i) => elements[i]); };

  // The first time at its designed place or centred on the page; afterwards
  // where it was left. The first control in tab order takes the focus.
  K.showForm = function (id) {
    const form = elements[id];
    const k = form.kalvosh;
    if (!k.placed) {
      k.placed = true;
      if (k.centre) {
        form.style.left = Math.max(0, Math.round((window.innerWidth - form.offsetWidth) / 2)) + 'px';
        form.style.top = Math.max(0, Math.round((window.innerHeight - form.offsetHeight) / 2)) + 'px';
      } else {
        // Moved just enough to be whole where the page is too small for the
        // designed place, and never past its top-left corner.
        form.style.left = Math.max(0, Math.min(k.designed[0], window.innerWidth - form.offsetWidth)) + 'px';
        form.style.top = Math.max(0, Math.min(k.designed[1], window.innerHeight - form.offsetHeight)) + 'px';
      }
    }
    const wasHidden = form.style.visibility === 'hidden';
    form.style.visibility = 'visible';
    form.removeAttribute('aria-hidden');
    K.bringToFront(id);
    if (wasHidden || !form.contains(document.activeElement)) {
      const first = k.tabOrder.find(focusable);
      (first || form).focus({ preventScroll: true });
    }
    activeForm = form;
  };
  // The active form hidden, the one in front of the others shown becomes
  // the active one, its focus where it was left, as a window manager does:
  // the keyboard goes on reaching the forms.
  K.hideForm = function (id) {
    const form = elements[id];
    const wasActive = activeForm === form || form.contains(document.activeElement);
    if (form.contains(document.activeElement)) document.activeElement.blur();
    form.style.visibility = 'hidden';
    form.setAttribute('aria-hidden', 'true');
    if (activeForm === form) activeForm = null;
    if (wasActive) activateFrontForm();
  };
  function activateFrontForm() {
    const shown = Array.from(screen.children).filter((f) => f.kalvosh && f.style.visibility !== 'hidden');
    if (shown.length === 0) return;
    const front = shown.reduce((a, b) => (Number(b.style.zIndex) > Number(a.style.zIndex) ? b : a));
    activeForm = front;
    const last = front.kalvosh.lastFocus;
    if (last && front.contains(last) && focusable(last)) last.focus({ preventScroll: true });
  }
  K.bringToFront = function (id) {
    const form = elements[id];
    form.style.zIndex = form.kalvosh.stayOnTop ? ++nextTopZ : ++nextZ;
    activeForm = form;
  };

  function focusable(element) {
    return element && element.offsetParent !== null && !element.disabled;
  }

  // Tab and Shift+Tab go round the form's controls in tab order; Enter and
  // Esc press the default and cancel buttons unless the focused control uses
  // the key itself (a button presses itself).
  function formKeys(id, form, event) {
    if (event.defaultPrevented || event.altKey || event.ctrlKey || event.metaKey) return;
    if (event.key === 'Tab') {
      const order = form.kalvosh.tabOrder.filter(focusable);
      if (order.length === 0) return;
      let at = order.indexOf(document.activeElement);
      at = event.shiftKey ? (at <= 0 ? order.length - 1 : at - 1) : (at + 1) % order.length;
      order[at].focus();
      event.preventDefault();
    } else if (event.key === 'Enter' && !event.shiftKey) {
      if (document.activeElement && document.activeElement.tagName === 'BUTTON') return;
      event.preventDefault();
      raise(id, EV.defaultKey, 0);
    } else if (event.key === 'Escape') {
      event.preventDefault();
      raise(id, EV.cancelKey, 0);
    }
  }

  // ---- controls ----
  K.makeControl = function (parentId, kind) {
    const parent = K.el(parentId);
    let element;
    switch (kind) {
      case 'label':
        element = document.createElement('div');
        element.className = 'label';
        break;
      case 'button':
        element = document.createElement('button');
        element.type = 'button';
        element.className = 'button';
        break;
      case 'checkbox': {
        element = document.createElement('label');
        element.className = 'checkbox';
        const box = document.createElement('input');
        box.type = 'checkbox';
        const text = document.createElement('span');
        element.append(box, text);
        break;
      }
      case 'bevel':
        element = document.createElement('div');
        element.className = 'bevel box';
        break;
      case 'panel':
        element = document.createElement('div');
        element.className = 'panel';
        break;
      case 'status':
        element = document.createElement('div');
        element.className = 'status';
        element.setAttribute('role', 'status');
        break;
      case 'image':
        element = document.createElement('canvas');
        element.className = 'image';
        element.setAttribute('role', 'img');
        element.width = 0;
        element.height = 0;
        break;
      case 'scrollbar':
        element = makeScrollBar();
        break;
    }
    parent.appendChild(element);
    const id = register(element);
    if (kind === 'button') element.addEventListener('click', () => raise(id, EV.click, 0));
    if (kind === 'checkbox') {
      const box = element.firstChild;
      box.addEventListener('change', () => raise(id, EV.change, box.checked ? 1 : 0));
    }
    if (kind === 'scrollbar') wireScrollBar(id, element);
    return id;
  };

  // The element that takes the focus for a control (a check box's box).
  function focusTarget(element) { return element.classList.contains('checkbox') ? element.firstChild : element; }
  K.focusTargetId = function (id) {
    const target = focusTarget(elements[id]);
    return target.dataset.kid ? Number(target.dataset.kid) : register(target);
  };

  K.setBounds = function (id, left, top, width, height) {
    const s = elements[id].style;
    s.left = left + 'px'; s.top = top + 'px'; s.width = width + 'px'; s.height = height + 'px';
  };
  K.setVisible = function (id, visible) { elements[id].style.display = visible ? '' : 'none'; };
  K.setCaption = function (id, text) {
    const element = elements[id];
    if (element.classList.contains('checkbox')) setMarkedText(element.lastChild, text);
    else setMarkedText(element, text);
  };
  K.setPlainText = function (id, text) { elements[id].textContent = text; };
  K.setAttribute = function (id, name, value) {
    const element = focusTarget(elements[id]);
    if (value === null) element.removeAttribute(name); else element.setAttribute(name, value);
  };
  K.setWordWrap = function (id, wrap) { elements[id].classList.toggle('wrap', !!wrap); };
  K.labelFor = function (labelId, controlId) {
    const label = elements[labelId];
    if (!label.id) label.id = 'kalvosh-' + labelId;
    // A control named already keeps its name, and the label describes it.
    const target = focusTarget(elements[controlId]);
    target.setAttribute(target.hasAttribute('aria-label') ? 'aria-describedby' : 'aria-labelledby', label.id);
  };
  // The width of a line of text in the element's font, in whole pixels.
  K.textWidth = function (id, text) {
    const element = elements[id];
    const probe = document.createElement('span');
    probe.className = 'measure';
    probe.style.font = getComputedStyle(element.parentNode).font;
    if (element.style.fontFamily) probe.style.fontFamily = element.style.fontFamily;
    if (element.style.fontSize) probe.style.fontSize = element.style.fontSize;
    probe.textContent = K.plainText(text);
    document.body.appendChild(probe);
    const width = Math.ceil(probe.getBoundingClientRect().width);
    probe.remove();
    return width;
  };
  K.setChecked = function (id, checked) { elements[id].firstChild.checked = !!checked; };
  K.checked = function (id) { return elements[id].firstChild.checked ? 1 : 0; };
  K.setBevelShape = function (id, frame) { elements[id].className = 'bevel ' + (frame ? 'frame' : 'box'); };

  // ---- image controls ----
  // The control's device pixels: its corner on the page and the page's ratio
  // of device pixels to CSS pixels.
  K.imageGeometry = function (id, out) {
    const canvas = elements[id];
    const rect = canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    HEAPF64[(out >> 3)] = rect.left * ratio;
    HEAPF64[(out >> 3) + 1] = rect.top * ratio;
    HEAPF64[(out >> 3) + 2] = ratio;
  };
  // Sizes the canvas to `width` x `height` device pixels shown over the
  // control's CSS size, cleared to the holder's colour, and draws the block of
  // RGBA pixels at `pixels` at (x, y).
  K.drawImage = function (id, width, height, x, y, pixels, pixelsWidth, pixelsHeight) {
    const canvas = elements[id];
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    const context = canvas.getContext('2d');
    context.clearRect(0, 0, width, height);
    if (pixelsWidth > 0 && pixelsHeight > 0) {
      const bytes = HEAPU8.slice(pixels, pixels + pixelsWidth * pixelsHeight * 4);
      context.putImageData(new ImageData(new Uint8ClampedArray(bytes.buffer), pixelsWidth, pixelsHeight), x, y);
    }
  };
  // An image control is redrawn when its place on the device pixels changes:
  // the page zoomed, or moved to a screen of another scale.
  K.watchRatio = function (callbackId) {
    let ratio = window.devicePixelRatio;
    const watch = () => {
      matchMedia('(resolution: ' + ratio + 'dppx)').addEventListener('change', () => {
        ratio = window.devicePixelRatio;
        raise(callbackId, EV.change, 0);
        watch();
      }, { once: true });
    };
    watch();
  };

  // ---- the scroll bar ----
  // Arrows at both ends and a thumb in the trough between. The C++ side holds
  // the range, the changes and the position; this side asks it for steps
  // (by the small or the large change) or for a position (Home, End, a drag).
  function makeScrollBar() {
    const bar = document.createElement('div');
    bar.className = 'scrollbar';
    bar.tabIndex = 0;
    bar.setAttribute('role', 'scrollbar');
    bar.setAttribute('aria-orientation', 'horizontal');
    const less = document.createElement('div');
    less.className = 'arrow less';
    const trough = document.createElement('div');
    trough.className = 'trough';
    const thumb = document.createElement('div');
    thumb.className = 'thumb';
    const more = document.createElement('div');
    more.className = 'arrow more';
    trough.appendChild(thumb);
    bar.append(less, trough, more);
    bar.kalvosh = { less, trough, thumb, more, min: 0, max: 100, page: 0, position: 0 };
    return bar;
  }

  K.setScrollBar = function (id, min, max, page, position) {
    const bar = elements[id];
    Object.assign(bar.kalvosh, { min, max, page, position });
    bar.setAttribute('aria-valuemin', min);
    bar.setAttribute('aria-valuemax', max);
    bar.setAttribute('aria-valuenow', position);
    placeThumb(bar);
  };

  function highest(k) { return k.page > 0 ? Math.max(k.min, k.max - k.page + 1) : k.max; }

  function thumbWidth(bar) {
    const k = bar.kalvosh;
    const troughWidth = k.trough.clientWidth;
    const span = k.max - k.min + 1;
    const natural = k.page > 0 ? Math.round(troughWidth * Math.min(k.page, span) / span) : bar.clientHeight;
    return Math.min(troughWidth, Math.max(8, natural));
  }

  function placeThumb(bar) {
    const k = bar.kalvosh;
    const width = thumbWidth(bar);
    const room = k.trough.clientWidth - width;
    const range = highest(k) - k.min;
    const left = range > 0 ? Math.round(room * (k.position - k.min) / range) : 0;
    k.thumb.style.width = width + 'px';
    k.thumb.style.left = left + 'px';
  }

  function step(id, kind, sign) { raise(id, kind, sign); }
  function stepTo(id, bar, position) {
    const k = bar.kalvosh;
    const clamped = Math.min(Math.max(position, k.min), highest(k));
    if (clamped !== k.position) raise(id, EV.scrollTo, clamped);
  }

  // Pressed and held, an arrow or the trough repeats after a delay, as a held
  // arrow button does on Windows; the trough stops once the thumb reaches the
  // pointer.
  function repeatWhileHeld(bar, event, step) {
    let timer = null;
    let pointerX = event.clientX;
    const again = (delay) => { timer = setTimeout(() => { if (step(pointerX) !== false) again(50); }, delay); };
    const stop = () => {
      clearTimeout(timer);
      window.removeEventListener('pointerup', stop, true);
      window.removeEventListener('pointercancel', stop, true);
      window.removeEventListener('pointermove', track, true);
    };
    const track = (e) => { pointerX = e.clientX; };
    window.addEventListener('pointerup', stop, true);
    window.addEventListener('pointercancel', stop, true);
    window.addEventListener('pointermove', track, true);
    if (step(pointerX) !== false) again(400);
  }

  function wireScrollBar(id, bar) {
    const k = bar.kalvosh;
    bar.addEventListener('pointerdown', (event) => {
      if (event.button !== 0) return;
      bar.focus();
      event.preventDefault();
      if (event.target === k.less || event.target === k.more) {
        const sign = event.target === k.more ? 1 : -1;
        repeatWhileHeld(bar, event, () => step(id, EV.stepSmall, sign));
      } else if (event.target === k.thumb) {
        const grabAt = event.clientX - k.thumb.getBoundingClientRect().left;
        k.thumb.setPointerCapture(event.pointerId);
        const move = (e) => {
          const room = k.trough.clientWidth - k.thumb.offsetWidth;
          const x = e.clientX - k.trough.getBoundingClientRect().left - grabAt;
          const range = highest(k) - k.min;
          if (room > 0) stepTo(id, bar, k.min + Math.round(Math.min(Math.max(x / room, 0), 1) * range));
        };
        const up = () => {
          k.thumb.removeEventListener('pointermove', move);
          k.thumb.removeEventListener('pointerup', up);
          k.thumb.removeEventListener('pointercancel', up);
        };
        k.thumb.addEventListener('pointermove', move);
        k.thumb.addEventListener('pointerup', up);
        k.thumb.addEventListener('pointercancel', up);
      } else if (event.target === k.trough) {
        repeatWhileHeld(bar, event, (pointerX) => {
          const thumb = k.thumb.getBoundingClientRect();
          if (pointerX >= thumb.left && pointerX < thumb.right) return false;
          step(id, EV.stepLarge, pointerX >= thumb.right ? 1 : -1);
        });
      }
    });
    bar.addEventListener('keydown', (event) => {
      if (event.altKey || event.ctrlKey || event.metaKey) return;
      const steps = {
        ArrowRight: [EV.stepSmall, 1], ArrowDown: [EV.stepSmall, 1], ArrowLeft: [EV.stepSmall, -1],
        ArrowUp: [EV.stepSmall, -1], PageDown: [EV.stepLarge, 1], PageUp: [EV.stepLarge, -1],
      };
      if (event.key in steps) step(id, steps[event.key][0], steps[event.key][1]);
      else if (event.key === 'Home') stepTo(id, bar, k.min);
      else if (event.key === 'End') stepTo(id, bar, highest(k));
      else return;
      event.preventDefault();
    });
  }

  // ---- menus ----
  let openMenu = null;  // the drop-down shown, with its title
  K.makeMenuBar = function () {
    const bar = document.createElement('div');
    bar.className = 'menubar';
    bar.setAttribute('role', 'menubar');
    return register(bar);
  };
  K.attachMenuBar = function (formId, barId) {
    const form = elements[formId];
    form.insertBefore(elements[barId], form.kalvosh.client);
    form.kalvosh.menuBar = elements[barId];
  };
  K.makeMenuTitle = function (barId) {
    const bar = elements[barId];
    const title = document.createElement('button');
    title.type = 'button';
    title.className = 'menutitle';
    title.tabIndex = -1;
    title.setAttribute('role', 'menuitem');
    title.setAttribute('aria-haspopup', 'true');
    title.setAttribute('aria-expanded', 'false');
    const menu = document.createElement('div');
    menu.className = 'menu';
    menu.setAttribute('role', 'menu');
    title.kalvoshMenu = menu;
    bar.append(title, menu);
    title.addEventListener('click', () => (openMenu && openMenu.title === title ? closeMenu() : showMenu(title, false)));
    title.addEventListener('pointerenter', () => { if (openMenu && openMenu.title !== title) showMenu(title, false); });
    menu.addEventListener('keydown', (event) => menuKeys(title, event));
    // A drop-down opened by a click leaves the focus on its title: its keys
    // (Esc, the arrows, the items' access keys) are the same there.
    title.addEventListener('keydown', (event) => { if (openMenu && openMenu.title === title) menuKeys(title, event); });
    return register(title);
  };
  K.makeMenuItem = function (titleId) {
    const title = elements[titleId];
    const item = document.createElement('button');
    item.type = 'button';
    item.className = 'menuitem';
    item.tabIndex = -1;
    item.setAttribute('role', 'menuitem');
    title.kalvoshMenu.appendChild(item);
    const id = register(item);
    item.addEventListener('click', () => { closeMenu(); raise(id, EV.click, 0); });
    item.addEventListener('pointerenter', () => item.focus());
    return id;
  };
  K.setMenuCaption = function (id, text) {
    const element = elements[id];
    setMarkedText(element, text);
    element.setAttribute('aria-keyshortcuts', element.dataset.accessKey ? 'Alt+' + element.dataset.accessKey.toUpperCase() : '');
  };

  function showMenu(title, focusFirst) {
    closeMenu();
    const menu = title.kalvoshMenu;
    menu.style.left = title.offsetLeft + 'px';
    menu.classList.add('shown');
    title.setAttribute('aria-expanded', 'true');
    title.classList.add('open');
    openMenu = { title, menu, returnFocus: document.activeElement };
    if (focusFirst && menu.firstChild) menu.firstChild.focus();
    else title.focus();
    document.addEventListener('pointerdown', outsideMenu, true);
  }
  function closeMenu() {
    if (!openMenu) return;
    // No destructuring here or below: emscripten's minifier drops it.
    const title = openMenu.title, menu = openMenu.menu, returnFocus = openMenu.returnFocus;
    openMenu = null;
    menu.classList.remove('shown');
    title.classList.remove('open');
    title.setAttribute('aria-expanded', 'false');
    document.removeEventListener('pointerdown', outsideMenu, true);
    if (menu.contains(document.activeElement) || document.activeElement === title) {
      if (returnFocus && returnFocus.focus && returnFocus !== title) returnFocus.focus();
      else document.activeElement.blur();
    }
  }
  function outsideMenu(event) {
    if (openMenu && !openMenu.menu.contains(event.target) && event.target !== openMenu.title &&
        !openMenu.title.contains(event.target)) closeMenu();
  }
  function titles(title) { return Array.from(title.parentNode.querySelectorAll(':scope > .menutitle')); }
  function menuKeys(title, event) {
    const items = Array.from(title.kalvoshMenu.children);
    const at = items.indexOf(document.activeElement);
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      const next = event.key === 'ArrowDown' ? (at + 1) % items.length : (at <= 0 ? items.length - 1 : at - 1);
      items[next].focus();
    } else if (event.key === 'ArrowLeft' || event.key === 'ArrowRight') {
      const all = titles(title);
      const i = all.indexOf(title);
      showMenu(all[(i + (event.key === 'ArrowRight' ? 1 : all.length - 1)) % all.length], true);
    } else if (event.key === 'Escape') {
      closeMenu();
    } else if (event.key.length === 1 && !event.ctrlKey && !event.metaKey) {
      const chosen = items.find((item) => item.dataset.accessKey === event.key.toLowerCase());
      if (!chosen) return;
      chosen.click();
    } else {
      return;
    }
    event.preventDefault();
    event.stopPropagation();
  }

  // Alt and a menu title's access key opens its drop-down on the form that
  // has the focus (or the main window); F10 opens the first.
  function pageKeys(event) {
    if (waiting > 0) return;
    const form = activeForm && activeForm.style.visibility !== 'hidden' ? activeForm : null;
    const bar = form && form.kalvosh.menuBar;
    if (!bar) return;
    if (event.altKey && !event.ctrlKey && !event.metaKey && event.key.length === 1) {
      const title = titles(bar.firstChild).find((t) => t.dataset.accessKey === event.key.toLowerCase());
      if (!title) return;
      event.preventDefault();
      event.stopPropagation();
      showMenu(title, true);
    } else if (event.key === 'F10' && !event.altKey && !event.ctrlKey) {
      event.preventDefault();
      showMenu(bar.firstChild, true);
    }
  }

  // ---- the busy cursor ----
  K.setBusy = function (busy) { document.documentElement.classList.toggle('busy', !!busy); };

  // ---- modal boxes and dialogs ----
  // A cover over the whole page keeps the pointer from the forms while a
  // modal window is up; the keyboard stays in the window.
  function modalWindow(captionText, role) {
    const cover = document.createElement('div');
    cover.className = 'cover';
    const box = document.createElement('div');
    box.className = 'form modal';
    box.setAttribute('role', role);
    box.setAttribute('aria-modal', 'true');
    const title = document.createElement('div');
    title.className = 'title';
    const caption = document.createElement('span');
    caption.className = 'caption';
    caption.textContent = captionText;
    caption.id = 'kalvosh-modal-caption-' + (++nextZ);
    box.setAttribute('aria-labelledby', caption.id);
    title.appendChild(caption);
    const body = document.createElement('div');
    body.className = 'modal-body';
    box.append(title, body);
    cover.appendChild(box);
    document.body.appendChild(cover);
    dragByTitle(box, title);
    return { cover, box, body };
  }
  // Centred on the window it belongs to, the active form, else on the page.
  function centre(box) {
    const owner = activeForm && activeForm.style.visibility !== 'hidden' ? activeForm.getBoundingClientRect() : null;
    const area = owner || { left: 0, top: 0, width: window.innerWidth, height: window.innerHeight };
    box.style.left = Math.max(0, Math.round(area.left + (area.width - box.offsetWidth) / 2)) + 'px';
    box.style.top = Math.max(0, Math.round(area.top + (area.height - box.offsetHeight) / 2)) + 'px';
  }
  // Keeps Tab among the window's own controls.
  function trapTab(box, event) {
    if (event.key !== 'Tab') return;
    const order = Array.from(box.querySelectorAll('input, button')).filter(focusable);
    let at = order.indexOf(document.activeElement);
    at = event.shiftKey ? (at <= 0 ? order.length - 1 : at - 1) : (at + 1) % order.length;
    order[at].focus();
    event.preventDefault();
  }

  // The message box: the text and OK, which Enter and Esc press too.
  K.messageBox = function (caption, text, error) {
    return new Promise((resolve) => {
      ++waiting;
      const returnFocus = document.activeElement;
      const made = modalWindow(caption, 'alertdialog');
      const cover = made.cover, box = made.box, body = made.body;
      const row = document.createElement('div');
      row.className = 'message';
      if (error) {
        const icon = document.createElement('div');
        icon.className = 'error-icon';
        icon.setAttribute('aria-hidden', 'true');
        icon.textContent = '\u00d7';
        row.appendChild(icon);
      }
      const message = document.createElement('div');
      message.className = 'message-text';
      message.textContent = text;
      message.id = 'kalvosh-message-' + nextZ;
      box.setAttribute('aria-describedby', message.id);
      row.appendChild(message);
      const buttons = document.createElement('div');
      buttons.className = 'buttons';
      const ok = document.createElement('button');
      ok.type = 'button';
      ok.className = 'button';
      ok.textContent = 'OK';
      buttons.appendChild(ok);
      body.append(row, buttons);
      centre(box);
      const done = () => {
        cover.remove();
        --waiting;
        if (returnFocus && returnFocus.isConnected && returnFocus.focus) returnFocus.focus();
        resolve();
      };
      ok.addEventListener('click', done);
      box.addEventListener('keydown', (event) => {
        trapTab(box, event);
        if (event.key === 'Enter' || event.key === 'Escape') { event.preventDefault(); event.stopPropagation(); done(); }
      });
      ok.focus();
    });
  };

  // The program's save dialog: a file name, Save and Cancel. Resolves to the
  // name, or null when cancelled.
  K.saveDialog = function (caption, fileName) {
    return new Promise((resolve) => {
      ++waiting;
      const returnFocus = document.activeElement;
      const made = modalWindow(caption, 'dialog');
      const cover = made.cover, box = made.box, body = made.body;
      box.classList.add('save-dialog');
      const row = document.createElement('div');
      row.className = 'field';
      const label = document.createElement('label');
      label.textContent = 'File name:';
      label.htmlFor = 'kalvosh-save-name';
      const field = document.createElement('input');
      field.type = 'text';
      field.id = 'kalvosh-save-name';
      field.value = fileName;
      field.spellcheck = false;
      row.append(label, field);
      const buttons = document.createElement('div');
      buttons.className = 'buttons';
      const save = document.createElement('button');
      save.type = 'button';
      save.className = 'button';
      save.textContent = 'Save';
      const cancel = document.createElement('button');
      cancel.type = 'button';
      cancel.className = 'button';
      cancel.textContent = 'Cancel';
      buttons.append(save, cancel);
      body.append(row, buttons);
      centre(box);
      const done = (name) => {
        cover.remove();
        --waiting;
        if (returnFocus && returnFocus.isConnected && returnFocus.focus) returnFocus.focus();
        resolve(name);
      };
      const confirm = () => { if (field.value.trim() !== '') done(field.value.trim()); else field.focus(); };
      save.addEventListener('click', confirm);
      cancel.addEventListener('click', () => done(null));
      box.addEventListener('keydown', (event) => {
        trapTab(box, event);
        if (event.key === 'Escape') { event.preventDefault(); event.stopPropagation(); done(null); }
        if (event.key === 'Enter' && document.activeElement !== cancel) { event.preventDefault(); event.stopPropagation(); confirm(); }
      });
      field.focus();
      field.select();
    });
  };

  // The browser's file picker, through the file input kept in the page.
  // Resolves to the chosen file's name once its bytes are in the in-memory
  // file system at `folder`, or to null when the user cancelled.
  K.openDialog = function (accept, folder) {
    return new Promise((resolve) => {
      ++waiting;
      const input = document.getElementById('open-file');
      input.accept = accept;
      input.value = '';
      const finish = (name) => {
        input.removeEventListener('change', changed);
        input.removeEventListener('cancel', cancelled);
        --waiting;
        resolve(name);
      };
      const changed = () => {
        const file = input.files && input.files[0];
        if (!file) { finish(null); return; }
        file.arrayBuffer().then((buffer) => {
          const path = folder + '/' + file.name;
          try { FS.unlink(path); } catch (e) { /* none there */ }
          FS.writeFile(path, new Uint8Array(buffer));
          finish(file.name);
        }, () => finish(file.name));  // unreadable: opening it says so
      };
      const cancelled = () => finish(null);
      input.addEventListener('change', changed);
      input.addEventListener('cancel', cancelled);
      input.click();
    });
  };

  // Hands a file of the in-memory file system to the browser as a download.
  K.download = function (path, name) {
    const bytes = FS.readFile(path);
    const url = URL.createObjectURL(new Blob([bytes], { type: 'image/bmp' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.style.display = 'none';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  };

  K.programName = function () { return 'Kalvosh'; };
  return K;
})();
