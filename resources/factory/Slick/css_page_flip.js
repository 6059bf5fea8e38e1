/*
 * The flip book of an Action Page ("bk.html").
 *
 * The page lists its book pages as the items of one list: page 1 is the cover, then
 * the spreads (2|3, 4|5, ...), the last page the back cover. Each page is drawn on the
 * half of the book it sits on when the book is open at it: odd pages on the right, even
 * pages on the left. A click on a right page turns it forward, a click on a left page
 * turns it back; the turning page folds about the spine and the page behind it unfolds.
 * Clicks inside a scrolling panorama box do not turn. The turn's length comes from the
 * speed style sheet (the custom property --cpf-turn on the list), half a second without
 * one.
 *
 *   CSSPageFlip.init("pages")
 */
(function (global) {
  'use strict';

  function turnSeconds(list) {
    var value = global.getComputedStyle(list).getPropertyValue('--cpf-turn');
    var seconds = parseFloat(value);
    if (isNaN(seconds) || seconds < 0) return 0.5;
    return /ms\s*$/.test(value) ? seconds / 1000 : seconds;
  }

  function Book(list) {
    var container = list.parentNode;
    this.list = list;
    this.pages = [];
    for (var child = list.firstElementChild; child; child = child.nextElementSibling)
      if (child.tagName === 'LI') this.pages.push(child);
    var first = this.pages.length ? this.pages[0].firstElementChild : null;
    this.width = Math.round((container && container.offsetWidth ? container.offsetWidth : 0) / 2);
    this.height = first ? first.offsetHeight : 0;
    if (!this.width && first) this.width = first.offsetWidth;
    this.spread = 0;   // spread s shows page 2s on the left and page 2s+1 on the right
    this.turning = false;
    this.seconds = turnSeconds(list);

    var s = list.style;
    s.position = 'relative';
    s.listStyle = 'none';
    s.margin = '0';
    s.padding = '0';
    s.width = 2 * this.width + 'px';
    s.height = this.height + 'px';
    var book = this;
    this.pages.forEach(function (li, index) {
      var k = index + 1;
      var ls = li.style;
      ls.position = 'absolute';
      ls.top = '0px';
      ls.left = (k % 2 === 1 ? book.width : 0) + 'px';
      ls.width = book.width + 'px';
      ls.height = book.height + 'px';
      ls.margin = '0';
      ls.padding = '0';
      ls.backfaceVisibility = 'hidden';
      ls.transformOrigin = k % 2 === 1 ? 'left center' : 'right center';
      li.setAttribute('data-cpf-page', String(k));
      li.addEventListener('click', function (event) { book.clicked(k, event); });
    });
    this.show();
  }

  Book.prototype.page = function (k) {
    return k >= 1 && k <= this.pages.length ? this.pages[k - 1] : null;
  };

  Book.prototype.lastSpread = function () {
    return Math.floor(this.pages.length / 2);
  };

  // Only the pages of the open spread are shown, at rest.
  Book.prototype.show = function () {
    var left = 2 * this.spread;
    var right = left + 1;
    this.pages.forEach(function (li, index) {
      var k = index + 1;
      var open = k === left || k === right;
      li.style.transition = 'none';
      li.style.transform = 'none';
      li.style.visibility = open ? 'visible' : 'hidden';
      li.style.zIndex = open ? '2' : '1';
    });
  };

  Book.prototype.clicked = function (k, event) {
    var target = event.target;
    if (target && target.closest && target.closest('[scrolling]')) return;
    if (this.turning) return;
    if (k === 2 * this.spread + 1 && this.spread < this.lastSpread()) this.turn(+1);
    else if (k === 2 * this.spread && this.spread > 0) this.turn(-1);
  };

  // Folds the page on the side turned away to the spine, then unfolds the page behind it
  // on the other side; the pages under both stay in place.
  Book.prototype.turn = function (direction) {
    var book = this;
    var s = this.spread;
    var folding = direction > 0 ? this.page(2 * s + 1) : this.page(2 * s);
    var unfolding = direction > 0 ? this.page(2 * s + 2) : this.page(2 * s - 1);
    var under = direction > 0 ? this.page(2 * s + 3) : this.page(2 * s - 2);
    var half = this.seconds / 2;
    this.turning = true;
    if (under) {
      under.style.visibility = 'visible';
      under.style.zIndex = '1';
    }
    folding.style.zIndex = '3';
    folding.style.transition = 'transform ' + half + 's ease-in';
    folding.style.transform = 'perspective(' + 4 * this.width + 'px) rotateY(' + (direction > 0 ? -90 : 90) + 'deg)';
    global.setTimeout(function () {
      folding.style.visibility = 'hidden';
      if (unfolding) {
        unfolding.style.transition = 'none';
        unfolding.style.transform =
            'perspective(' + 4 * book.width + 'px) rotateY(' + (direction > 0 ? 90 : -90) + 'deg)';
        unfolding.style.visibility = 'visible';
        unfolding.style.zIndex = '3';
        void unfolding.offsetWidth;  // start the unfolding from the fold
        unfolding.style.transition = 'transform ' + half + 's ease-out';
        unfolding.style.transform = 'perspective(' + 4 * book.width + 'px) rotateY(0deg)';
      }
      global.setTimeout(function () {
        book.spread = s + direction;
        book.turning = false;
        book.show();
      }, half * 1000);
    }, half * 1000);
  };

  var books = {};
  global.CSSPageFlip = {
    init: function (listId) {
      var list = document.getElementById(listId);
      if (!list) return null;
      books[listId] = new Book(list);
      return books[listId];
    },
    // The open spread of a book: its left and right page numbers (0 for none).
    openPages: function (listId) {
      var book = books[listId];
      if (!book) return null;
      var left = 2 * book.spread;
      var right = left + 1;
      return [left >= 1 && left <= book.pages.length ? left : 0, right <= book.pages.length ? right : 0];
    },
    turning: function (listId) {
      return !!(books[listId] && books[listId].turning);
    }
  };
})(window);
