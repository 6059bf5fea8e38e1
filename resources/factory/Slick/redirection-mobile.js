/*
 * Sends a visitor on a phone to the page's phone version.
 *
 *   SA.redirection_mobile({ mobile_url: "example.com/site/root/phone.html", mobile_prefix: "" });
 *
 * mobile_url is the phone page's address, with or without its scheme (the page's own
 * scheme is used, http for a page opened from a file), or a page beside this one
 * ("./phone.html"); mobile_prefix, when not empty, is put before the host with a dot ("m"
 * gives "m.example.com/..."). Other devices stay.
 */
var SA = window.SA || {};
SA.redirection_mobile = function (options) {
  'use strict';
  var o = options || {};
  var url = String(o.mobile_url || '');
  if (!url) return false;
  var agent = navigator.userAgent || '';
  var phone = /iPhone|iPod|Android.+Mobile|Windows Phone|IEMobile|BlackBerry|BB10|Opera Mini/i.test(agent);
  if (!phone) return false;
  if (/^\.\.?\//.test(url)) {
    var beside = new URL(url, location.href).href;
    if (beside !== location.href) location.replace(beside);
    return beside !== location.href;
  }
  if (!/^[a-z][a-z0-9+.-]*:\/\//i.test(url)) {
    var scheme = location.protocol === 'https:' ? 'https://' : 'http://';
    var prefix = o.mobile_prefix ? String(o.mobile_prefix) + '.' : '';
    url = scheme + prefix + url.replace(/^\/+/, '');
  }
  // Only web addresses, and never the page the visitor is on.
  if (!/^https?:\/\//i.test(url) || url === location.href) return false;
  location.replace(url);
  return true;
};
